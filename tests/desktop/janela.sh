#!/usr/bin/env bash
# The real station under a window manager, with and without the tray host: every way
# the window hides and comes back, ten rounds each; the pre-shift warning after a hide.
#   janela.sh VOZER VESK-ADMIN GERENCIADOR [RODADAS]
set -euo pipefail
vozer=$1
admin=$2
rodadas=${4:-10}
trabalho=$(mktemp -d)
source "$(dirname "$0")/area.sh"
trap 'encerra_tudo; [ -n "${VOZER_GUARDA:-}" ] || rm -rf "$trabalho"' EXIT

ambiente_da_estacao
pasta="$XDG_DATA_HOME/Tolvan/VESK/Dados"
"$admin" demo "$pasta" >/dev/null
# User 1 works 08:00-12:00 and 14:00-18:00 on weekdays; the warning comes 2 minutes before.
antes_do_turno="2026-03-02 07:57:59"  # a Monday

inicia_tela "$3"
inicia_bandeja
inicia_estacao
responde Return  # no printer installed
lugar=
na_frente "início"
lugar=$(tela geometria "$(janela_principal)")

# The employee types a code and picks a slot: the pre-shift warning follows that user.
xdotool type --delay 50 1
clica_marcacao
sleep 0.5
xdotool key Down Return

# rodada ESCONDE MOSTRA: hides the window one way, brings it back another, $rodadas times;
# each time it must go ($fora: hidden, or minimised when there is no tray) and come back
# at the first request. VOZER_CASOS (a pattern) picks some rounds while debugging.
fora=escondida
rodada() {
  local i caso="${contexto:-}$2 depois de $1"
  [[ "$caso" =~ ${VOZER_CASOS:-.} ]] || return 0
  for i in $(seq "$rodadas"); do
    $1
    $fora "$caso ($i)"
    $2
    na_frente "$caso ($i)"
  done
  echo "ok: $caso, $rodadas vezes"
}

minimizar() { clica_minimizar; }
registrar() {
  xdotool type --delay 50 1  # replaces the selected code
  clica_registrar
  responde Return            # "Vozer registrado!"
}
minimizar_pela_barra() { xdotool windowminimize "$(janela_principal)"; }
segunda_estacao() { timeout 20 "$vozer" || falha "a segunda estação não terminou com 0"; }
aviso() { relogio "$antes_do_turno"; }  # a second before the warning's second

for esconde in minimizar registrar minimizar_pela_barra; do
  rodada $esconde clica_icone
  rodada $esconde menu_restaurar
done
rodada minimizar segunda_estacao
rodada minimizar aviso
rodada registrar aviso

# Without a tray host the window stays minimised on the task bar.
para_bandeja
minimizada() { tela iconica "$(janela_principal)" >/dev/null || falha "$1: a janela não ficou minimizada"; }
fora=minimizada contexto="sem bandeja, "
rodada minimizar segunda_estacao
rodada minimizar_pela_barra segunda_estacao
rodada minimizar aviso

# The tray host comes back: the icon returns to it and hides the window again.
inicia_bandeja
tela icone 10 >/dev/null || falha "o ícone não voltou à bandeja"
fora=escondida contexto="de novo com bandeja, "
rodada minimizar clica_icone
