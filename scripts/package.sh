#!/usr/bin/env bash
# Builds the programs and their Debian package, build/zarneko_<version>_<arch>.deb,
# and prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package >&2
bash scripts/build.sh >&2
rm -f build/zarneko_*.deb
(cd build && cpack -G DEB) >&2
ls build/zarneko_*.deb
