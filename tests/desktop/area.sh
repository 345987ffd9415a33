# The station on a desktop of its own, sourced by the real-desktop tests: a virtual X
# display, a window manager, the tray host, the real vozer binary under libfaketime
# (its clock moved at will), and what a user does and sees, through xdotool and the
# X properties of its windows. Needs $vozer, $admin and a temporary folder $trabalho.

aqui=$(dirname "${BASH_SOURCE[0]}")
tela() { /usr/bin/python3 "$aqui/tela.py" "$@"; }
falha() { echo "FALHA: $*" >&2; exit 1; }

# espera SEGUNDOS COMANDO...: runs the command until it succeeds, at most that long.
espera() {
  local limite=$(( $(date +%s%N) + ${1%.*} * 1000000000 )); shift
  until "$@" >/dev/null 2>&1; do
    [ "$(date +%s%N)" -lt "$limite" ] || return 1
    sleep 0.1
  done
}

libfaketime() {
  local biblioteca
  for biblioteca in /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/lib/faketime/libfaketimeMT.so.1; do
    [ -e "$biblioteca" ] && { echo "$biblioteca"; return; }
  done
  falha "libfaketime não encontrada (pacote libfaketime)"
}

# inicia_tela GERENCIADOR: a display of its own (never a fixed number) with that window
# manager running.
inicia_tela() {
  gerenciador=$1
  exec {fd_tela}>"$trabalho/tela"
  Xvfb -displayfd "$fd_tela" -screen 0 1024x768x24 -nolisten tcp >"$trabalho/xvfb.log" 2>&1 &
  pid_xvfb=$!
  espera 30 test -s "$trabalho/tela" || falha "o Xvfb não iniciou"
  export DISPLAY=":$(head -1 "$trabalho/tela")"
  espera 30 xprop -root || falha "o Xvfb não aceita conexões em $DISPLAY: $(cat "$trabalho/xvfb.log")"
  # A window manager that could not open the display (seen once in CI, right after the
  # previous test's server on the same number went) is started again, up to three times.
  local tentativa
  for tentativa in 1 2 3; do
    inicia_gerenciador
    espera 30 gerenciador_decidiu || break
    gerenciador_ativo && return
  done
  falha "$gerenciador não iniciou em $DISPLAY: $(cat "$trabalho/gerenciador.log" "$trabalho/xvfb.log")"
}

inicia_gerenciador() {
  if [ -n "${pid_gerenciador:-}" ]; then  # one that failed is gone already: kill may fail
    kill "$pid_gerenciador" 2>/dev/null || true
    wait "$pid_gerenciador" 2>/dev/null || true
  fi
  case $gerenciador in
    openbox) openbox >>"$trabalho/gerenciador.log" 2>&1 & ;;
    icewm)  # its task bar would be the tray host: trayer is the one under test
      mkdir -p "$HOME/.icewm"
      echo "ShowTaskBar=0" >"$HOME/.icewm/preferences"
      icewm >>"$trabalho/gerenciador.log" 2>&1 & ;;
    *) falha "gerenciador desconhecido: $gerenciador" ;;
  esac
  pid_gerenciador=$!
}

# The window manager is up when it has announced itself on the root window; it has
# failed when it exited (it could not open the display).
gerenciador_ativo() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
gerenciador_decidiu() { gerenciador_ativo || ! kill -0 "$pid_gerenciador" 2>/dev/null; }

inicia_bandeja() {
  trayer --expand false --widthtype request --heighttype request --align right >"$trabalho/trayer.log" 2>&1 &
  pid_bandeja=$!
  espera 30 bash -c 'xdotool search --classname "^panel$"' || falha "o trayer não iniciou"
}

para_bandeja() {
  [ -n "${pid_bandeja:-}" ] || return 0
  kill "$pid_bandeja" 2>/dev/null; wait "$pid_bandeja" 2>/dev/null || true
  pid_bandeja=
}

# The station's clock: relogio "2026-03-02 07:57:58" moves it there (it runs on from
# there); relogio with no argument gives it the real time back.
relogio() {
  if [ $# -eq 0 ]; then echo "+0" >"$trabalho/relogio"; return; fi
  printf '%+d\n' $(( $(date -d "$1" +%s) - $(date +%s) )) >"$trabalho/relogio"
}

ambiente_da_estacao() {
  export XDG_DATA_HOME="$trabalho/dados" XDG_RUNTIME_DIR="$trabalho"
  export VOZER_CONFIGURACOES="$trabalho/Vozer.conf" VOZER_REGISTRO="$trabalho/Vozer.reg"
  # A print scheduler socket where nothing listens: no printer, whatever the machine has,
  # so the start-up always shows its printer notice.
  export CUPS_SERVER="$trabalho/sem-impressora.sock"
  export HOME="$trabalho/casa"
  mkdir -p "$HOME"
  unset QT_QPA_PLATFORM
  relogio
}

principal=  # the main window, once found

# xdotool's walk of the window tree fails at once when a window goes while it walks (a
# frame the window manager drops): the search is tried again, for at most 15 s.
janela_principal() {
  local limite=$((SECONDS + 15))
  until [ -n "$principal" ]; do
    principal=$(xdotool search --limit 1 --name '^Vozer - Marcação de Vozer$' 2>/dev/null) || true
    [ -n "$principal" ] || [ $SECONDS -lt $limite ] || falha "a janela principal não apareceu"
    [ -n "$principal" ] || sleep 0.1
  done
  echo "$principal"
}

# inicia_estacao [ARGUMENTOS...]: starts the station under libfaketime; it is $pid_estacao.
inicia_estacao() {
  LD_PRELOAD="$(libfaketime)" FAKETIME_TIMESTAMP_FILE="$trabalho/relogio" FAKETIME_NO_CACHE=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$vozer" "$@" >>"$trabalho/vozer.log" 2>&1 &
  pid_estacao=$!
}

para_estacao() {
  [ -n "${pid_estacao:-}" ] || return 0
  kill "$pid_estacao" 2>/dev/null
  timeout 10 tail --pid="$pid_estacao" -f /dev/null || kill -9 "$pid_estacao" 2>/dev/null
  wait "$pid_estacao" 2>/dev/null || true
  pid_estacao=
}

# responde TECLA: presses the key in the station's message box (waiting for it), which
# must be readable: in front, not covered by the splash.
responde() {
  local caixa
  caixa=$(tela titulo "Vozer - Tolvan" 15) || falha "nenhuma caixa apareceu para responder $1"
  tela frente "$caixa" >/dev/null || falha "a caixa não está à vista: $(tela frente "$caixa" 0)"
  xdotool key "$1"
  tela escondida "$caixa" >/dev/null || falha "a caixa não fechou com $1"
}

# clica JANELA X Y [BOTÃO]: a click of the mouse at that point of the window, the button
# held for a moment as a person's finger holds it. Menus and lists open on the press; a
# release in the same millisecond, handled before the menu is on screen (as happened
# right after a title-bar minimise), closed the tray menu at once; a held click never
# did, in hundreds of rounds.
clica() {
  local botao=${4:-1}
  xdotool mousemove --window "$1" "$2" "$3" mousedown "$botao" sleep 0.1 mouseup "$botao"
}

# Where the controls of the main window are (its client area is 345 x 115).
clica_minimizar() { clica "$(janela_principal)" 300 91; }
clica_registrar() { clica "$(janela_principal)" 300 16; }
clica_relatorio() { clica "$(janela_principal)" 300 41; }
clica_marcacao() { clica "$(janela_principal)" 90 22; }
clica_nome() { clica "$(janela_principal)" 120 61; }

clica_icone() {
  local icone
  icone=$(tela icone) || falha "o ícone não está na bandeja"
  clica "$icone" 8 8 "${1:-1}"
}

# popup CONTEXTO SEGUNDOS: sets $popup to "id x y width height" of the station's open menu
# or list, waiting that long for it (a failure's reason must not pass for the geometry).
popup() {
  popup=$(tela popup "$2") || falha "$1 não abriu: $popup"
}

# The tray menu's middle item, "Restaurar".
menu_restaurar() {
  local menu largura altura
  clica_icone 3
  popup "o menu da bandeja" 5
  read -r menu _ _ largura altura <<<"$popup"
  clica "$menu" $(( largura / 2 )) $(( altura / 2 ))
}

# na_frente CONTEXTO: the main window comes visible, uncovered, focused, at its place.
na_frente() {
  tela frente "$(janela_principal)" >/dev/null || falha "$1: a janela não voltou à frente: $(tela frente "$(janela_principal)" 0)"
  [ -z "${lugar:-}" ] || espera 2 no_lugar || falha "$1: a janela voltou em $(tela geometria "$(janela_principal)"), não em $lugar"
}

no_lugar() { [ "$(tela geometria "$(janela_principal)")" = "$lugar" ]; }

escondida() { tela escondida "$(janela_principal)" >/dev/null || falha "$1: a janela não se escondeu"; }

encerra_tudo() {
  para_estacao
  para_bandeja
  [ -n "${pid_gerenciador:-}" ] && kill "$pid_gerenciador" 2>/dev/null
  [ -n "${pid_xvfb:-}" ] && kill "$pid_xvfb" 2>/dev/null
  wait 2>/dev/null || true
}
