#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Times `zarneko-kart printed` and `zarneko-kart printed --next` over a
# register of printed cards of 10,000 entries (made by bench/register_fill
# through the register's own code, in a data folder of its own): the median
# wall time and peak memory of each over several runs, as whole processes.
# Usage: bench/printed_bench.sh [build folder] [entries] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
entries=${2:-10000}
runs=${3:-11}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_DATA_HOME=$dir
mkdir -p "$dir/zarneko"
"$build/bench/register_fill" "$dir/zarneko/basilan-kartlar.sqlite" "$entries"
echo "register: $entries entries, $(stat -c %s "$dir/zarneko/basilan-kartlar.sqlite") bytes"

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for command in "printed" "printed --next"; do
    : >"$dir/times"
    # shellcheck disable=SC2086 # the command's words
    "$build/src/cli/zarneko-kart" $command >/dev/null # warm-up
    for _ in $(seq "$runs"); do
        # shellcheck disable=SC2086
        /usr/bin/time -f '%e %M' -a -o "$dir/times" "$build/src/cli/zarneko-kart" $command >/dev/null
    done
    printf 'zarneko-kart %-15s median %s s, peak memory %s KiB (%s runs)\n' "$command" \
        "$(cut -d' ' -f1 "$dir/times" | median)" "$(cut -d' ' -f2 "$dir/times" | median)" "$runs"
done
