#!/usr/bin/env bash
# The station as a process: a second start gives way to the running one; SIGTERM ends it
# through the main block's cleanup, also while a box of its start-up waits for an answer,
# saving the options (taken at that start from the registry file of earlier releases);
# without a display it says so.
#   processo.sh VOZER VESK-ADMIN
set -euo pipefail
vozer=$1
admin=$2

trabalho=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$trabalho"' EXIT
export XDG_DATA_HOME="$trabalho/dados" XDG_RUNTIME_DIR="$trabalho"
export VOZER_CONFIGURACOES="$trabalho/Vozer.conf" VOZER_REGISTRO="$trabalho/Vozer.reg"
unset QT_QPA_PLATFORM
"$admin" demo "$XDG_DATA_HOME/Tolvan/VESK/Dados" >/dev/null
falha() { echo "FALHA: $*" >&2; exit 1; }

# No display: a clear message and exit code 1.
mensagem=$(env -u DISPLAY -u WAYLAND_DISPLAY "$vozer" 2>&1 >/dev/null) && falha "sem tela terminou com 0"
grep -q "nenhuma tela gráfica" <<<"$mensagem" || falha "sem tela: $mensagem"
echo "ok: sem tela avisa"

xvfb-run -a -s "-screen 0 800x600x24" bash -s "$vozer" <<'XVFB'
set -euo pipefail
vozer=$1
falha() { echo "FALHA: $*" >&2; exit 1; }
# The normal end runs the cleanup of the main block, which takes the station's socket away.
sem_socket() {
    ! compgen -G "$XDG_RUNTIME_DIR/vozer-*" >/dev/null || falha "$1: o socket da estação ficou para trás"
}

# One station per session: the second start returns at once, the first goes on.
VOZER_PRONTO=1 "$vozer" > "$XDG_RUNTIME_DIR/primeira.txt" &
primeira=$!
for _ in $(seq 100); do grep -q pronto "$XDG_RUNTIME_DIR/primeira.txt" && break; sleep 0.1; done
grep -q pronto "$XDG_RUNTIME_DIR/primeira.txt" || falha "a primeira estação não ficou pronta"
timeout 10 "$vozer" || falha "a segunda estação não terminou com 0"
kill -0 $primeira || falha "a primeira estação parou"
kill -TERM $primeira
wait $primeira || falha "SIGTERM não terminou a estação com 0"
sem_socket "SIGTERM"
echo "ok: segunda estação chama a primeira; SIGTERM termina pelo fim normal"

# SIGTERM while the start-up waits on its question about a missing data folder, on the
# first start after an upgrade: the options come from the old registry file.
rm -f "$VOZER_CONFIGURACOES"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer]\n"BaseDados"="/nao/existe"\n"TempoAviso"="7"\n' > "$VOZER_REGISTRO"
"$vozer" &
estacao=$!
sleep 3
kill -0 $estacao || falha "a estação não esperou a resposta"
kill -TERM $estacao
timeout 10 tail --pid=$estacao -f /dev/null || falha "SIGTERM não terminou a estação durante o início"
wait $estacao || falha "código de saída diferente de 0"
grep -qx 'ServidorDB=127.0.0.1' "$VOZER_CONFIGURACOES" || falha "as opções não foram salvas"
grep -qx 'TempoAviso=7' "$VOZER_CONFIGURACOES" || falha "as opções salvas não são as do registro antigo"
grep -qx 'BaseDados=/nao/existe' "$VOZER_CONFIGURACOES" || falha "a pasta salva não é a do registro antigo"
sem_socket "SIGTERM durante o início"
echo "ok: SIGTERM durante o início termina e salva as opções"
XVFB
