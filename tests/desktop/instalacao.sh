#!/usr/bin/env bash
# cmake --install of a build into a temporary prefix: both programs, the desktop entry
# and the autostart example (valid for desktop-file-validate), the icon in the hicolor
# theme and the Portuguese catalogue where the installed station looks for it.
#   instalacao.sh PASTA-DO-BUILD
set -euo pipefail
prefixo=$(mktemp -d)
trap 'rm -rf "$prefixo"' EXIT
falha() { echo "FALHA: $*" >&2; exit 1; }

cmake --install "$1" --prefix "$prefixo" >/dev/null
for arquivo in bin/vozer bin/vozer-gestao bin/vesk-admin share/applications/vozer.desktop share/applications/vozer-gestao.desktop \
               share/icons/hicolor/scalable/apps/vozer.svg share/doc/vozer/autostart/vozer.desktop \
               share/vozer/translations/qtbase_pt_BR.qm; do
  [ -e "$prefixo/$arquivo" ] || falha "$arquivo não foi instalado"
done
desktop-file-validate "$prefixo/share/applications/vozer.desktop" "$prefixo/share/applications/vozer-gestao.desktop" \
  "$prefixo/share/doc/vozer/autostart/vozer.desktop" \
  || falha "entrada de desktop inválida"
grep -q '^Exec=vozer -iconic$' "$prefixo/share/doc/vozer/autostart/vozer.desktop" || falha "o autostart não inicia escondido"
grep -q '^Icon=vozer$' "$prefixo/share/applications/vozer.desktop" || falha "a entrada não usa o ícone vozer"
# The installed station finds the catalogue beside it, however the toolkit is set up.
grep -q 'share/vozer/translations' <(strings -e l "$prefixo/bin/vozer") || falha "o vozer instalado não procura o catálogo"
echo "ok: instalação em $prefixo"
