#!/usr/bin/env bash
# Builds the station and starts it on the default data folder, which the administration
# tool fills with demo data the first time. Needs a graphical desktop session.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Nenhuma tela gráfica encontrada: DISPLAY e WAYLAND_DISPLAY estão vazias.
O Vozer é uma estação de desktop que fica na bandeja do sistema; rode este comando
numa sessão gráfica (ou por "ssh -X"). Para compilar e rodar os testes sem tela:
  bash scripts/testa.sh
MSG
  exit 1
fi

bash scripts/instala-dependencias.sh
# The same build folder as compila.sh, but only the two programs needed here.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build --target vozer vesk-admin -j"$(nproc)"

pasta="${XDG_DATA_HOME:-$HOME/.local/share}/Tolvan/VESK/Dados"
if [ ! -e "$pasta/vesk.sqlite" ] && [ ! -e "$pasta/servidor.conf" ]; then
  echo "Criando dados de demonstração em $pasta"
  build/tools/admin/vesk-admin demo "$pasta"
fi

# On a Wayland session the program itself chooses to run as a native Wayland client
# (README: "Wayland sessions and desktops without a tray"); QT_QPA_PLATFORM=xcb in the
# environment runs it through XWayland instead.
if [ -z "${QT_QPA_PLATFORM:-}" ] && { [ -n "${WAYLAND_DISPLAY:-}" ] || [ "${XDG_SESSION_TYPE:-}" = wayland ]; }; then
  echo "Sessão Wayland: o Vozer roda como cliente Wayland nativo (QT_QPA_PLATFORM=xcb para usar o XWayland)."
fi
echo "Iniciando o Vozer (a janela volta da bandeja com um clique no relógio)."
exec build/src/vozer
