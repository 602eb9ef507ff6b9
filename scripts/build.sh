#!/usr/bin/env bash
# Installs what building needs and builds the programs and their tests into
# build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNEKO_WERROR=ON
cmake --build build
