#!/usr/bin/env bash
# The station on a Wayland session without a tray (GNOME without its tray extension):
# the real vozer as a native client of a headless weston, a private D-Bus session with a
# notification server, and screenshots of the compositor to see what the user sees.
# It covers: the window comes back from a second start after Minimizar; the pre-shift
# warning (libfaketime puts the clock just before a scheduled punch) arrives as a
# notification and maps the window; a click on the notification brings the window up.
#   wayland.sh VOZER VESK-ADMIN SERVIDOR-NOTIFICACOES PASTA-DAS-TELAS
set -euo pipefail
vozer=$1
admin=$2
servidor=$3
telas=$4

falha() { echo "FALHA: $*" >&2; exit 1; }
# Waits up to $2 tenths of a second for a line matching $1 in file $3.
espera() {
  for _ in $(seq "$2"); do grep -q -- "$1" "$3" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

trabalho=$(mktemp -d /tmp/vozer-wayland.XXXXXX)
pids=()
encerra() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$trabalho"
}
trap encerra EXIT
rm -rf "$telas"
mkdir -p "$telas" "$trabalho/run" "$trabalho/fotos"
chmod 700 "$trabalho/run"

unset DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$trabalho/run" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=vozer-teste
export XDG_DATA_HOME="$trabalho/dados" XDG_CONFIG_HOME="$trabalho/config" VOZER_REGISTRO="$trabalho/Vozer.reg"

# Employee 1 works every day, first punch at 08:00; the warning comes 1 minute before.
pasta="$XDG_DATA_HOME/Tolvan/VESK/Dados"
"$admin" criar "$pasta" >/dev/null
"$admin" turno adicionar "$pasta" --dia dom-sab=08:00-12:00,14:00-18:00 >/dev/null  # shift 1
"$admin" usuario adicionar "$pasta" --codigo 1 --nome "ANA TESTE" --tipo 4 --turno 1 >/dev/null
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer]\n"Aviso"=dword:00000001\n"TempoAviso"="1"\n' > "$VOZER_REGISTRO"

# The compositor: headless, drawn in memory so it can be photographed; a plain
# background and no panel, so every other pixel belongs to a window.
cat > "$trabalho/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204060
locking=false
animation=none
startup-animation=none
INI
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
  --config="$trabalho/weston.ini" --debug --idle-time=0 > "$trabalho/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$trabalho/weston.log"; falha "o weston não iniciou"; }

# A private session bus with the notification server on it.
dbus-daemon --session --nofork --address="unix:path=$trabalho/barramento" > "$trabalho/dbus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$trabalho/barramento"
for _ in $(seq 100); do [ -S "$trabalho/barramento" ] && break; sleep 0.1; done
"$servidor" > "$trabalho/notificacoes.txt" 2> "$trabalho/servidor.log" &
pids+=($!)
espera "servidor pronto" 100 "$trabalho/notificacoes.txt" || { cat "$trabalho/servidor.log"; falha "servidor de notificações"; }

# Pixels that are not the background: the window of the station measures about 50,000
# (345 x 115 plus its title bar); nothing else is on screen.
# Each photo is kept in the test's folder of the build tree, numbered in order.
fotos=0
tela() {
  local foto
  (cd "$trabalho/fotos" && timeout 10 weston-screenshooter >/dev/null 2>&1) || falha "weston-screenshooter"
  foto=$(ls -t "$trabalho/fotos"/wayland-screenshot-*.png | head -1)
  mv "$foto" "$telas/$1.png"
  convert "$telas/$1.png" -fill black -opaque '#204060' -fill white +opaque black -format '%[fx:int(mean*w*h)]' info:
}
# Waits up to 5 s for the window to be on screen ($2 = 1) or off it ($2 = 0).
janela() {
  local pixels=0
  fotos=$((fotos + 1))
  for _ in $(seq 10); do
    pixels=$(tela "$fotos-$1")
    if [ "$2" = 1 ] && [ "$pixels" -gt 20000 ]; then return 0; fi
    if [ "$2" = 0 ] && [ "$pixels" -lt 1000 ]; then return 0; fi
    sleep 0.5
  done
  falha "$1: $pixels pixels da janela na tela"
}

# The station, with the clock 50 s before the warning, driven through its test commands.
mkfifo "$trabalho/comandos"
inicio="$(date +%F) 07:58:10"
LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 FAKETIME="@$inicio" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" VOZER_PRONTO=1 VOZER_COMANDOS=1 \
  "$vozer" < "$trabalho/comandos" > "$trabalho/estacao.txt" 2> "$trabalho/estacao.log" &
pids+=($!)
estacao=$!
exec 4> "$trabalho/comandos"
comando() {
  local antes
  antes=$(grep -c "^ok $1" "$trabalho/estacao.txt" || true)
  echo "$1" >&4
  for _ in $(seq 100); do
    [ "$(grep -c "^ok ${1%% *}" "$trabalho/estacao.txt" || true)" -gt "$antes" ] && return 0
    sleep 0.1
  done
  falha "a estação não respondeu a '$1'"
}
espera pronto 300 "$trabalho/estacao.txt" || { cat "$trabalho/estacao.log"; falha "a estação não ficou pronta"; }
grep -q 'platform plugin' "$trabalho/estacao.log" && { cat "$trabalho/estacao.log"; falha "plataforma wayland"; }
janela inicio 1
echo "ok: a estação abre como cliente Wayland nativo"

# No tray: Minimizar leaves it minimised (off the screen); a second start brings it back.
comando "codigo 1"
comando minimiza
janela minimizada 0
XDG_ACTIVATION_TOKEN=token-do-lancador timeout 20 "$vozer" || falha "a segunda estação não terminou com 0"
janela segunda-estacao 1
kill -0 $estacao || falha "a primeira estação parou"
echo "ok: sem bandeja, minimizada, volta com uma segunda estação"

# The warning at 07:59:00, the window minimised: a notification goes out and the window
# is mapped again.
comando minimiza
janela antes-do-aviso 0
espera '^notificacao ' 600 "$trabalho/notificacoes.txt" || falha "o aviso não chegou como notificação"
linha=$(grep '^notificacao ' "$trabalho/notificacoes.txt" | head -1)
for parte in "app=Vozer" "icone=vozer" "resumo=Vozer - Marcação de Vozer" \
             "texto=Falta 1 minuto para o horário de ponto de ANA TESTE. Clique aqui para abrir a marcação." \
             "acoes=default,Abrir a marcação" "urgencia=2" "entrada=vozer"; do
  grep -qF -- "$parte" <<<"$linha" || falha "notificação sem '$parte': $linha"
done
janela aviso 1
echo "ok: o aviso chega como notificação e a janela aparece"

# Minimised again, a click on the notification brings the window up.
id=$(sed -n 's/^notificacao id=\([0-9]*\) .*/\1/p' <<<"$linha")
comando minimiza
janela antes-do-clique 0
gdbus call --session --dest org.freedesktop.Notifications --object-path /teste \
  --method teste.Notificacoes.Clica "$id" token-da-notificacao >/dev/null
janela clique 1
[ "$(grep -c '^notificacao ' "$trabalho/notificacoes.txt")" = 1 ] || falha "mais de uma notificação para um aviso"
echo "ok: um clique na notificação traz a janela"

comando estado
grep '^estado' "$trabalho/estacao.txt" | tail -1
kill -TERM $estacao
wait $estacao || falha "SIGTERM não terminou a estação com 0"
