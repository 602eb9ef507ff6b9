#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Times the card maker's start-up against bare Qt windows of the main window's
# size: each program is started on one virtual X screen, the three in turn,
# and timed from its start until its window's first paint has reached the
# screen (ZARNEKO_END_AFTER_FIRST_PAINT makes each say so on a line and end
# right there; the ending is not timed). Prints
# for each the median time and peak memory, and the median of the ratios of
# the card maker to each bare window, start by start, and of the bare window
# with text to the empty one: what one line of text costs Qt by itself.
# With valgrind installed, it then counts once, under callgrind, the
# instructions each runs until that paint: on the window thread, and on all
# its threads together. Times on a shared machine vary by several
# milliseconds from start to start; the counts hardly do.
# Usage: bench/startup_bench.sh [build folder] [starts of each, at least 10]
# (the build folder configured with -DZARNEKO_BENCH=ON)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
starts=${2:-10}

if [[ -z ${STARTUP_BENCH_SCREEN:-} ]]; then
    STARTUP_BENCH_SCREEN=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$starts"
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -m 700 "$dir/home" "$dir/runtime"
names=("bare window" "bare window, text" "Zarneko")
commands=("$build/bench/bare_window" "$build/bench/bare_window text" "$build/src/app/Zarneko")

# Milliseconds from the start until the program says its window is painted
# (its ending is not timed), and peak memory in KiB.
start_once() {
    local before after out
    before=$EPOCHREALTIME
    exec {out}< <(HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime QT_QPA_PLATFORM=xcb ZARNEKO_END_AFTER_FIRST_PAINT=1 \
        /usr/bin/time -f %M -o "$dir/peak" $1 2>/dev/null)
    if ! read -r -u "$out" _; then
        echo "$1 ended without painting its window" >&2
        exit 1
    fi
    after=$EPOCHREALTIME
    exec {out}<&-
    wait $!
    echo "$(awk -v a="$before" -v b="$after" 'BEGIN { printf "%.2f", (b - a) * 1000 }') $(cat "$dir/peak")"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One start of each first, not counted: files come into the page cache.
for command in "${commands[@]}"; do
    start_once "$command" >/dev/null
done
for ((run = 1; run <= starts; run++)); do
    for i in "${!commands[@]}"; do
        start_once "${commands[$i]}" >>"$dir/runs.$i"
    done
done

echo "$starts starts each, in turn, from the start to the first paint"
printf '%-20s %10s %10s\n' "" "median ms" "peak MiB"
for i in "${!commands[@]}"; do
    printf '%-20s %10.1f %10.1f\n' "${names[$i]}" "$(cut -d' ' -f1 "$dir/runs.$i" | median)" \
        "$(cut -d' ' -f2 "$dir/runs.$i" | median | awk '{ print $1 / 1024 }')"
done
# The median of the ratios of one program's times to another's, start by start.
ratio() {
    local ratio
    ratio=$(paste -d' ' "$dir/runs.$1" "$dir/runs.$2" | awk '{ print $1 / $3 }' | median)
    printf '%s / %s: %.2f (median of the ratios, start by start)\n' "${names[$1]}" "${names[$2]}" "$ratio"
}
ratio 2 0
ratio 2 1
# What showing one line of text adds to a bare Qt window by itself.
ratio 1 0

if command -v valgrind >/dev/null; then
    echo
    echo "instructions until the first paint (callgrind, one start each)"
    printf '%-20s %14s %14s\n' "" "window thread" "all threads"
    for i in "${!commands[@]}"; do
        mkdir "$dir/cg.$i"
        HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime QT_QPA_PLATFORM=xcb ZARNEKO_END_AFTER_FIRST_PAINT=1 \
            valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$dir/cg.$i/%p" \
            ${commands[$i]} >/dev/null 2>&1
        # One file a thread, <pid>-01 the window thread; a process forked
        # on the way (a session bus being looked for) writes its own.
        main=$(for f in "$dir/cg.$i"/*-01; do awk -v f="${f%-01}" '/^totals:/ { print $2, f }' "$f"; done | sort -g | tail -1)
        all=$(cat "${main#* }"-* | awk '/^totals:/ { s += $2 } END { print s }')
        printf '%-20s %12.1f M %12.1f M\n' "${names[$i]}" "$(awk -v n="${main% *}" 'BEGIN { print n / 1e6 }')" \
            "$(awk -v n="$all" 'BEGIN { print n / 1e6 }')"
    done
fi
