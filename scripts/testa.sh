#!/usr/bin/env bash
# Builds the station twice (normal, and with AddressSanitizer + UBSan) and runs every
# test of both builds against SQLite files and a throw-away PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/instala-dependencias.sh
bash scripts/compila.sh build
bash scripts/compila.sh build-asan -DVOZER_SANITIZE=ON -DVOZER_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug

source scripts/postgres-teste.sh

# The sanitizer options (leak checking among them) are set on each test by tests/CMakeLists.txt.
echo "== Testes com AddressSanitizer e UBSan =="
(cd build-asan && ctest --output-on-failure -j2)
echo "== Testes =="
(cd build && ctest --output-on-failure -j2)
