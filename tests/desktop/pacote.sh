#!/usr/bin/env bash
# The Debian package as an administrator gets it: built by cpack from the build, its
# dependencies read from the programs' shared libraries, no lintian error, installed by
# dpkg into a root of its own, where both programs start and print the package's version.
#   pacote.sh PASTA-DO-BUILD
set -euo pipefail
build=$1
saida=$(mktemp -d)
trap 'rm -rf "$saida"' EXIT
falha() { echo "FALHA: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$saida" >"$saida/cpack.log" 2>&1) || { cat "$saida/cpack.log"; falha "o cpack não gerou o pacote"; }
pacote=$(ls "$saida"/vozer_*.deb)
echo "pacote: $(basename "$pacote")"

dependencias=$(dpkg-deb -f "$pacote" Depends)
for biblioteca in libsodium23 libqt6widgets6 libqt6printsupport6 libpq5 libsqlite3-0 libxlsxwriter libssl3 qt6-qpa-plugins; do
  grep -q "$biblioteca" <<<"$dependencias" || falha "$biblioteca falta nas dependências: $dependencias"
done

lintian --fail-on error "$pacote" >"$saida/lintian.log" 2>&1 || { cat "$saida/lintian.log"; falha "o lintian achou erros"; }
grep -c '^W:' "$saida/lintian.log" | xargs echo "avisos do lintian:" || true

raiz="$saida/raiz"
mkdir -p "$raiz/var/lib/dpkg/info" "$raiz/var/lib/dpkg/updates"
touch "$raiz/var/lib/dpkg/status"
# The libraries are this machine's: dpkg checks the package's own files and layout here.
dpkg --root="$raiz" --force-depends --force-not-root --log=/dev/null -i "$pacote" >"$saida/dpkg.log" 2>&1 \
  || { cat "$saida/dpkg.log"; falha "o dpkg não instalou o pacote"; }
versao=$(dpkg-deb -f "$pacote" Version)
for programa in vozer vozer-gestao vesk-admin; do
  resposta=$(env -u DISPLAY -u WAYLAND_DISPLAY "$raiz/usr/bin/$programa" --version)
  [ "$resposta" = "$programa ${versao%-*}" ] || falha "$programa --version respondeu \"$resposta\""
done
for arquivo in usr/share/applications/vozer.desktop usr/share/icons/hicolor/scalable/apps/vozer.svg \
               usr/share/applications/vozer-gestao.desktop usr/share/icons/hicolor/scalable/apps/vozer-gestao.svg \
               usr/share/doc/vozer/README.md usr/share/doc/vozer/copyright usr/share/doc/vozer/changelog.Debian.gz \
               usr/share/doc/vozer/autostart/vozer.desktop usr/share/vozer/translations/qtbase_pt_BR.qm; do
  [ -e "$raiz/$arquivo" ] || falha "$arquivo não está no pacote"
done
echo "ok: $(basename "$pacote") instalado e iniciado"
