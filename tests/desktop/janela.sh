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

rodada() {  # rodada NOME ESCONDE MOSTRA
  local i
  [[ "$2 $3" =~ ${VOZER_CASOS:-.} ]] || return 0
  for i in $(seq "$rodadas"); do
    $2
    escondida "$1 ($i)"
    $3
    na_frente "$1 ($i)"
  done
  echo "ok: $3 depois de $2, $rodadas vezes"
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

com_bandeja() {
  rodada "clique no ícone" minimizar clica_icone
  rodada "Restaurar" minimizar menu_restaurar
  rodada "clique no ícone" registrar clica_icone
  rodada "Restaurar" registrar menu_restaurar
  rodada "clique no ícone" minimizar_pela_barra clica_icone
  rodada "Restaurar" minimizar_pela_barra menu_restaurar
  rodada "segunda estação" minimizar segunda_estacao
  rodada "aviso" minimizar aviso
  rodada "aviso" registrar aviso
}
com_bandeja

# Without a tray host the window stays minimised on the task bar.
para_bandeja
sem_bandeja_minimizada() { tela iconica "$(janela_principal)" >/dev/null || falha "$1: sem bandeja a janela não ficou minimizada"; }
rodada_sem_bandeja() {  # rodada_sem_bandeja NOME ESCONDE MOSTRA
  local i
  [[ "sem_bandeja $2 $3" =~ ${VOZER_CASOS:-.} ]] || return 0
  for i in $(seq "$rodadas"); do
    $2
    sem_bandeja_minimizada "$1 ($i)"
    $3
    na_frente "$1 ($i)"
  done
  echo "ok: sem bandeja, $3 depois de $2, $rodadas vezes"
}
rodada_sem_bandeja "segunda estação" minimizar segunda_estacao
rodada_sem_bandeja "segunda estação" minimizar_pela_barra segunda_estacao
rodada_sem_bandeja "aviso" minimizar aviso

# The tray host comes back: the icon returns to it and hides the window again.
inicia_bandeja
tela icone 10 >/dev/null || falha "o ícone não voltou à bandeja"
rodada "clique no ícone" minimizar clica_icone
