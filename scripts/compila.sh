#!/usr/bin/env bash
# Configures and builds into a folder: compila.sh [PASTA] [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
pasta=${1:-build}
# ccache hits across clones in other folders (CI builds in a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
shift || true
cmake -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
cmake --build "$pasta" -j"$(nproc)"
