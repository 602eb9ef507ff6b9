#!/usr/bin/env bash
# Sets up (test tools included), builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh tests
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j2 "$@"
