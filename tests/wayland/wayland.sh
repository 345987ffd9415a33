#!/usr/bin/env bash
# The station on a Wayland session: the real vozer as a native client of a headless
# weston, a private D-Bus session with a notification server, and screenshots of the
# compositor to see what the user sees. libfaketime puts the clock just before a
# scheduled punch. Two Wayland desktops:
#  - no tray (GNOME without its extension): Minimizar leaves the window minimised; a second
#    start brings it back; the warning arrives as a notification and maps the window; a
#    click on the notification brings the window up;
#  - a StatusNotifierItem tray host (KDE Plasma): the window hides into the tray and comes
#    back with a click on the icon, a second start, and the warning (also a notification);
#  - the station run through XWayland, where its X11 requests to come up are up to the
#    compositor: the warning goes out as a notification as well.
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
export XDG_DATA_HOME="$trabalho/dados" XDG_CONFIG_HOME="$trabalho/config" VOZER_CONFIGURACOES="$trabalho/Vozer.conf"

# Employee 1 works every day, first punch at 08:00; the warning comes 1 minute before.
pasta="$XDG_DATA_HOME/Tolvan/VESK/Dados"
"$admin" criar "$pasta" >/dev/null
"$admin" turno adicionar "$pasta" --dia dom-sab=08:00-12:00,14:00-18:00 >/dev/null  # shift 1
"$admin" usuario adicionar "$pasta" --codigo 1 --nome "ANA TESTE" --tipo 4 --turno 1 >/dev/null
printf '[General]\nAviso=1\nTempoAviso=1\n' > "$VOZER_CONFIGURACOES"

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
# XWayland, for X11 clients of the session, takes a free display number in the X
# servers' shared socket folder.
[ -d /tmp/.X11-unix ] || mkdir -p -m 1777 /tmp/.X11-unix
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
  --config="$trabalho/weston.ini" --debug --idle-time=0 --xwayland > "$trabalho/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$trabalho/weston.log"; falha "o weston não iniciou"; }

# A private session bus with the notification server on it.
dbus-daemon --session --nofork --address="unix:path=$trabalho/barramento" > "$trabalho/dbus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$trabalho/barramento"
for _ in $(seq 100); do [ -S "$trabalho/barramento" ] && break; sleep 0.1; done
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

espera 'xserver listening on display' 100 "$trabalho/weston.log" || { cat "$trabalho/weston.log"; falha "XWayland"; }
tela_x=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$trabalho/weston.log" | head -1)

# The notification server (with "--bandeja" a tray host too), its lines in $notificacoes.
servidor_notificacoes() {
  notificacoes="$trabalho/notificacoes-$1.txt"
  "$servidor" "${@:2}" > "$notificacoes" 2> "$trabalho/servidor.log" &
  pids+=($!)
  servidor_pid=$!
  espera "servidor pronto" 100 "$notificacoes" || { cat "$trabalho/servidor.log"; falha "servidor de notificações"; }
}
# Gone for good, its bus name free for the next one.
para_servidor() {
  kill "$servidor_pid"
  wait "$servidor_pid" 2>/dev/null || true
}

# The station, with the clock at $1 (its warning comes at 07:59:00), driven through its
# test commands on a pipe; its output in $saida.
inicia_estacao() {
  saida="$trabalho/estacao-$2.txt"
  rm -f "$trabalho/comandos"
  mkfifo "$trabalho/comandos"
  LD_PRELOAD="/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1${VOZER_PRECARGA:+ $VOZER_PRECARGA}" FAKETIME="@$(date +%F) $1" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
    VOZER_PRONTO=1 VOZER_COMANDOS=1 "$vozer" < "$trabalho/comandos" > "$saida" 2> "$trabalho/estacao-$2.log" &
  pids+=($!)
  estacao=$!
  exec 4> "$trabalho/comandos"
  espera pronto 300 "$saida" || { cat "$trabalho/estacao-$2.log"; falha "a estação não ficou pronta"; }
  if grep -q 'platform plugin' "$trabalho/estacao-$2.log"; then cat "$trabalho/estacao-$2.log"; falha "plataforma"; fi
}
comando() {
  local antes
  antes=$(grep -c "^ok ${1%% *}" "$saida" || true)
  echo "$1" >&4
  for _ in $(seq 100); do
    [ "$(grep -c "^ok ${1%% *}" "$saida" || true)" -gt "$antes" ] && return 0
    sleep 0.1
  done
  falha "a estação não respondeu a '$1'"
}
encerra_estacao() {
  kill -TERM $estacao
  wait $estacao || falha "SIGTERM não terminou a estação com 0"
  exec 4>&-
}
segunda_estacao() {
  XDG_ACTIVATION_TOKEN=token-do-lancador timeout 20 "$vozer" || falha "a segunda estação não terminou com 0"
  kill -0 $estacao || falha "a primeira estação parou"
}
# The warning at 07:59:00 as the one notification sent, with every field it must carry.
confere_aviso() {
  espera '^notificacao ' 600 "$notificacoes" || falha "o aviso não chegou como notificação"
  aviso=$(grep '^notificacao ' "$notificacoes" | head -1)
  local parte
  for parte in "app=Vozer" "icone=vozer" "resumo=Vozer - Marcação de Vozer" \
               "texto=Falta 1 minuto para o horário de ponto de ANA TESTE. Clique aqui para abrir a marcação." \
               "acoes=default,Abrir a marcação" "urgencia=2" "entrada=vozer"; do
    grep -qF -- "$parte" <<<"$aviso" || falha "notificação sem '$parte': $aviso"
  done
}

echo "== Sem bandeja (GNOME sem a extensão)"
servidor_notificacoes sem-bandeja
inicia_estacao 07:58:10 sem-bandeja
janela inicio 1
echo "ok: a estação abre como cliente Wayland nativo"

# Minimizar leaves it minimised (off the screen); a second start brings it back.
comando "codigo 1"
comando minimiza
janela minimizada 0
segunda_estacao
janela segunda-estacao 1
echo "ok: minimizada, volta com uma segunda estação"

# The warning with the window minimised: a notification goes out, the window is mapped.
comando minimiza
janela antes-do-aviso 0
confere_aviso
janela aviso 1
echo "ok: o aviso chega como notificação e a janela aparece"

# Minimised again, a click on the notification brings the window up.
comando minimiza
janela antes-do-clique 0
gdbus call --session --dest org.freedesktop.Notifications --object-path /teste \
  --method teste.Notificacoes.Clica "$(sed 's/^notificacao id=\([0-9]*\) .*/\1/' <<<"$aviso")" \
  token-da-notificacao >/dev/null
janela clique 1
[ "$(grep -c '^notificacao ' "$notificacoes")" = 1 ] || falha "mais de uma notificação para um aviso"
echo "ok: um clique na notificação traz a janela"
encerra_estacao
para_servidor

echo "== Com bandeja (um host StatusNotifierItem, como no KDE Plasma)"
servidor_notificacoes com-bandeja --bandeja
inicia_estacao 07:58:10 com-bandeja
espera '^item ' 100 "$notificacoes" || falha "o ícone não foi para a bandeja"
item=$(sed -n 's/^item //p' "$notificacoes" | head -1)
comando "codigo 1"
comando minimiza
janela na-bandeja 0
gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
  --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
janela clique-no-icone 1
echo "ok: escondida na bandeja, volta com um clique no ícone"
comando minimiza
janela na-bandeja-de-novo 0
segunda_estacao
janela segunda-estacao-bandeja 1
echo "ok: escondida na bandeja, volta com uma segunda estação"
comando minimiza
janela antes-do-aviso-bandeja 0
confere_aviso
janela aviso-bandeja 1
echo "ok: escondida na bandeja, o aviso traz a janela e chega como notificação"
encerra_estacao
para_servidor

# Minimizar asks the compositor to minimise the window, which it may leave on the screen
# (weston does so for X11 windows): the station no longer counts it as in front, and the
# warning goes out as a notification as well.
echo "== X11 pelo XWayland (QT_QPA_PLATFORM=xcb), sem bandeja"
servidor_notificacoes xwayland
DISPLAY=$tela_x QT_QPA_PLATFORM=xcb inicia_estacao 07:58:35 xwayland
janela inicio-xwayland 1
comando "codigo 1"
comando minimiza
confere_aviso
janela aviso-xwayland 1
echo "ok: pelo XWayland o aviso também chega como notificação"
encerra_estacao
