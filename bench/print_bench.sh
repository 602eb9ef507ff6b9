#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Times a run of 1000 sheets handed to a printing service as one job: starts a
# CUPS scheduler of its own with a printer whose pages go to a file, runs the
# print benchmark against it, and reports the job's pages and size.
# Usage: bench/print_bench.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
dir=$(mktemp -d)
export CUPS_SERVER=$dir/cups.sock HOME=$dir/home
unset PRINTER LPDEST
bash "$here/tests/sheet/private_cups.sh" "$dir" >"$dir/cupsd.out" 2>&1 &
cupsd=$!
trap 'kill "$cupsd" 2>/dev/null || true; wait "$cupsd" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
    [[ -S $CUPS_SERVER ]] && lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
done
lpadmin -p bench -E -v "file://$dir/out/job.pdf" -P "$dir/zarneko.ppd"
lpadmin -d bench
"$build/bench/sheet_bench" --benchmark_filter=BM_printSheets
for _ in $(seq 600); do
    [[ -z $(lpstat -o bench) ]] && [[ -s $dir/out/job.pdf ]] && break
    sleep 0.1
done
echo "job at the printer: $(pdfinfo "$dir/out/job.pdf" | awk '/^Pages:/ { print $2 }') pages, $(stat -c %s "$dir/out/job.pdf") bytes"
