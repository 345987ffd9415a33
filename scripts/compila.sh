#!/usr/bin/env bash
# Configures and builds into a folder: compila.sh [PASTA] [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
pasta=${1:-build}
shift || true
cmake -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
cmake --build "$pasta" -j"$(nproc)"
