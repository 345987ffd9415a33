# One Debian package with the station, the office, vesk-admin and what the desktop needs of them:
# `cpack -G DEB` in the build folder writes vozer_<versão>-<revisão>_<arquitetura>.deb.
# Its dependencies come from the shared libraries the programs load (dpkg-shlibdeps);
# the toolkit's platform plugins are loaded by name, so they are named here.

include(GNUInstallDirs)
set(VOZER_DOCUMENTOS ${CMAKE_INSTALL_DATADIR}/doc/vozer)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/resources/copyright DESTINATION ${VOZER_DOCUMENTOS})
set(VOZER_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${VOZER_CHANGELOG}
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/resources/changelog.Debian > ${VOZER_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/changelog.Debian VERBATIM)
add_custom_target(vozer_changelog ALL DEPENDS ${VOZER_CHANGELOG})
install(FILES ${VOZER_CHANGELOG} DESTINATION ${VOZER_DOCUMENTOS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vozer)
set(CPACK_PACKAGE_VENDOR Tolvan)
set(CPACK_PACKAGE_CONTACT "Tolvan Sistemas <vozer@tolvan.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "relógio de ponto para desktops Linux")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Os funcionários registram o ponto numa estação que fica na bandeja do\n"
  "sistema; a estação avalia cada marcação pelo turno, guarda o registro\n"
  "legal (NSR, cadeia de hashes, AFD, comprovantes) e imprime e exporta o\n"
  "relatório de pontos. O Vozer Gestão cadastra funcionários, turnos, feriados\n"
  "e o empregador e fecha o mês; o vesk-admin prepara e mantém a base de\n"
  "dados, numa pasta local ou num servidor PostgreSQL compartilhado.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
