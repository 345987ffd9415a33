#!/usr/bin/env bash
# Runs the real station under a virtual X display with a tray host, on a demo data folder,
# asks it to save its windows as PNG files (VOZER_CAPTURA) and checks that each one came
# out at its window's size and shows what it should (capturas.py).
#   capturas.sh VOZER VESK-ADMIN PASTA-DAS-IMAGENS
set -euo pipefail
vozer=$1
admin=$2
saida=$3

trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
rm -rf "$saida"
mkdir -p "$saida"

export XDG_DATA_HOME="$trabalho/dados"        # the default data folder lives here
export XDG_RUNTIME_DIR="$trabalho"            # a session of its own: no other station answers
export VOZER_CONFIGURACOES="$trabalho/Vozer.conf"  # settings of its own
export VOZER_REGISTRO="$trabalho/Vozer.reg"         # and no old registry file to import
unset QT_QPA_PLATFORM
"$admin" demo "$XDG_DATA_HOME/Tolvan/VESK/Dados" >/dev/null

VOZER_CAPTURA="$saida" xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  trayer --expand false --widthtype request --heighttype request >/dev/null 2>&1 &
  sleep 1
  timeout 60 "$0"' "$vozer"

# Name and size of each image: the windows at their fixed sizes, the screen with the tray.
python3 - "$saida" <<'PY'
import struct, sys
esperado = {"principal": (345, 115), "escolhido": (345, 115), "opcoes": (345, 115),
            "splash": (150, 99), "sobre": (217, 202), "tela": (800, 600)}
falhas = []
for nome, tamanho in esperado.items():
    caminho = f"{sys.argv[1]}/{nome}.png"
    try:
        with open(caminho, "rb") as arquivo:
            cabecalho = arquivo.read(24)
    except OSError:
        falhas.append(f"{nome}.png não foi gravada")
        continue
    lido = struct.unpack(">II", cabecalho[16:24])
    if lido != tamanho:
        falhas.append(f"{nome}.png tem {lido}, esperado {tamanho}")
    print(f"captura: {caminho} {lido[0]}x{lido[1]}")
if falhas:
    sys.exit("\n".join(falhas))
PY
# And what they show.
python3 "$(dirname "$0")/capturas.py" "$saida"
