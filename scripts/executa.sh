#!/usr/bin/env bash
# Builds the station and runs it on the embedded default data folder, which is filled
# with demo data by the administration tool the first time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/instala-dependencias.sh
bash scripts/compila.sh build

pasta="${XDG_DATA_HOME:-$HOME/.local/share}/Tolvan/VESK/Dados"
if [ ! -e "$pasta/vesk.sqlite" ] && [ ! -e "$pasta/servidor.conf" ]; then
  echo "Criando dados de demonstração em $pasta"
  build/tools/admin/vesk-admin demo "$pasta"
fi

if [ -x build/src/vozer ]; then
  exec build/src/vozer
fi
build/tools/admin/vesk-admin listar "$pasta"
