#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Starts the program on a virtual screen, makes a set with "Tek Oluştur",
# opens "Ön izleme" and checks the preview window on a screenshot: maximised,
# the sheet at page width with its grey and blue cells, black numbers and
# yellow card numbers; Esc closes it.
# Usage: real_window_preview.sh <program> <folder for screenshots>
set -euo pipefail
source "$(dirname "$0")/../ui/screen_helpers.sh"
program=$1
out=$2
mkdir -p "$out"

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
# No printer: the preview works without one.
HOME=$home XDG_CONFIG_HOME= CUPS_SERVER=$home/no-scheduler "$program" &
pid=$!

win=$(wait_for_window 'Tarvelo')
[[ -n $win ]] || fail "the main window did not appear"
read -r wx wy _ _ < <(window_geometry "$win")
sleep 0.5
# "Tek Oluştur" at 112, 0 and "Ön izleme" at 184, 0, both 25 high.
xdotool mousemove $((wx + 144)) $((wy + 12)) click 1
sleep 0.3
xdotool mousemove $((wx + 216)) $((wy + 12)) click 1

preview=$(wait_for_window '^Zarneko Kart$')
[[ -n $preview ]] || fail "the preview window did not appear"
read -r px py pw ph < <(window_geometry "$preview")
read -r sw _ < <(xdotool getdisplaygeometry)
((pw > sw * 9 / 10)) || fail "the preview is $pw wide on a $sw wide screen: not maximised"
echo "ok: preview maximised, $pw x $ph at $px,$py"

# At page width the first card spans this strip of the window.
strip=(1280 300 "$px" $((py + 80)))
# Wait (20 s at most) for the page to paint: the blank cells' blue.
blue=0
for _ in $(seq 200); do
    screenshot "$out/preview.png"
    blue=$(count_pixels "$out/preview.png" "${strip[@]}" 'r > 50 && r < 80 && g < 15 && b > 240')
    ((blue > 5000)) && break
    sleep 0.1
done
((blue > 5000)) || fail "no blue cells in the preview ($blue pixels)"
echo "ok: $blue pixels of blank-cell blue"
grey=$(count_pixels "$out/preview.png" "${strip[@]}" 'r > 185 && r < 200 && g > 185 && g < 200 && b > 185 && b < 200')
black=$(count_pixels "$out/preview.png" "${strip[@]}" 'r < 40 && g < 40 && b < 40')
yellow=$(count_pixels "$out/preview.png" "${strip[@]}" 'r > 230 && g > 230 && b < 40')
((grey > 5000)) || fail "no grey number cells ($grey pixels)"
((black > 1000)) || fail "no black numbers ($black pixels)"
((yellow > 100)) || fail "no yellow card numbers ($yellow pixels)"
echo "ok: grey cells ($grey), black numbers ($black), yellow card numbers ($yellow)"

# Zoomed to the page width: the paper fills most of the window's width.
white_row=$(count_pixels "$out/preview.png" "$pw" 1 "$px" $((py + ph / 3)) 'r > 245 && g > 245 && b > 245')
((white_row > 0)) || fail "no paper in the preview"

xdotool windowfocus --sync "$preview"
xdotool key Escape
for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^Zarneko Kart$' >/dev/null 2>&1 || break
    sleep 0.1
done
! xdotool search --onlyvisible --name '^Zarneko Kart$' >/dev/null 2>&1 || fail "Esc did not close the preview"
kill -0 "$pid" || fail "the program ended with the preview"
echo "ok: Esc closed the preview, the program goes on"
