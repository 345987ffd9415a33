#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the station needs.
# Safe to run again: when everything is already there it changes nothing.
set -euo pipefail

PACOTES=(
  # build
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev
  libsqlite3-dev libpq-dev libxlsxwriter-dev libbenchmark-dev libssl-dev openssl libsodium-dev
  # tests: LibreOffice, to read the spreadsheet and RTF exports as a clerk opens them
  libreoffice-calc-nogui libreoffice-writer-nogui
  # run
  qt6-qpa-plugins qt6-wayland qt6-translations-l10n libqt6svg6 fonts-liberation fonts-dejavu-core sqlite3
  # tests: a throw-away PostgreSQL cluster, a display for screenshots, readers of the exports
  postgresql-15 xvfb xauth trayer poppler-utils unrtf python3 unzip
  # tests: a headless Wayland compositor, a private D-Bus session, a fixed clock, photos
  weston xwayland dbus-daemon libglib2.0-bin libfaketime imagemagick
)
# tests on a real desktop: window managers, driving and reading X windows, the installed
# desktop entries (the clock and pictures come with the Wayland list)
PACOTES+=(openbox icewm xdotool x11-utils python3-xlib desktop-file-utils binutils)
# the office driven as with a screen reader: the accessibility bus and its Python client
PACOTES+=(at-spi2-core dbus dbus-bin python3-pyatspi)
# benchmarks: the station's start-up with a printer, on a print scheduler of their own
# (the packages' service is not needed and the benchmark never reaches the system's one)
PACOTES+=(cups-daemon cups-client)
# the Debian package: its dependencies from the shared libraries, and its check
PACOTES+=(dpkg-dev lintian)

faltando=()
for pacote in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$pacote" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$pacote")
done
[ ${#faltando[@]} -eq 0 ] && exit 0

comoRoot=()
[ "$(id -u)" -eq 0 ] || comoRoot=(sudo)
echo "Instalando: ${faltando[*]}"
"${comoRoot[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${comoRoot[@]}" apt-get install -y --no-install-recommends "${faltando[@]}"
