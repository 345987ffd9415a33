#!/usr/bin/env bash
# The office program and the station on a desktop with an accessibility bus, driven as a
# person with a screen reader drives them (gestao_atspi.py): the first administrator, the
# sign-in, employees, holidays, the employer, the end of the session, and the new
# employee's punch at the station. The pictures of each step go to IMAGENS.
#   gestao_atspi.sh VOZER-GESTAO VOZER VESK-ADMIN IMAGENS
set -euo pipefail
# A session bus of its own, from which the accessibility bus is started.
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -n "${VOZER_SESSAO_PROPRIA:-}" ] ||
  VOZER_SESSAO_PROPRIA=1 exec dbus-run-session -- bash "$0" "$@"
gestao=$1
vozer=$2
admin=$3
imagens=$4
trabalho=$(mktemp -d)
source "$(dirname "$0")/area.sh"
trap 'encerra_tudo; [ -n "${VOZER_GUARDA:-}" ] || rm -rf "$trabalho"' EXIT

ambiente_da_estacao
pasta="$XDG_DATA_HOME/Tolvan/VESK/Dados"
mkdir -p "$pasta"
"$admin" criar "$pasta" >/dev/null  # a new data folder: empty tables
inicia_tela openbox
inicia_bandeja

# The accessibility bus, started with this desktop's display and folders (its socket in
# this test's runtime folder, not one shared with another session's), before the programs:
# Qt looks for it once, at start-up.
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR HOME XDG_DATA_HOME
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  falha "o barramento de acessibilidade (at-spi2-core) não iniciou"
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

rm -rf "$imagens"
mkdir -p "$imagens"
/usr/bin/python3 "$aqui/gestao_atspi.py" "$gestao" "$vozer" "$admin" "$pasta" "$imagens" "$trabalho" || {
  for programa in gestao vozer; do
    [ -s "$trabalho/$programa.log" ] && { echo "--- saída de $programa:"; cat "$trabalho/$programa.log"; } >&2
  done
  falha "a Gestão ou a estação não fizeram o que um usuário de leitor de tela pede (telas em $imagens)"
}
