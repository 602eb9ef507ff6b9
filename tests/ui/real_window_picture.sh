#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Opens the hidden area by typing the access code, replaces the card picture
# through the real open-picture dialog (file name typed, Enter) and previews
# the sheet: the new picture must lie behind every card.
# Usage: real_window_picture.sh <program> <folder for screenshots>
set -euo pipefail
source "$(dirname "$0")/screen_helpers.sh"
program=$1
out=$2
mkdir -p "$out"

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
picture=$home/magenta.bmp
convert -size 520x229 xc:'#FF00FF' "BMP3:$picture"

HOME=$home XDG_CONFIG_HOME= ZARNEKO_ACCESS_CODE=Kod2026 "$program" &
pid=$!
win=$(wait_for_window '^Zarneko\.\.\.')
[[ -n $win ]] || fail "the main window did not appear"
read -r wx wy _ _ < <(window_geometry "$win")
screenshot "$out/start.png"
button5_before=$(region_signature "$out/start.png" 97 25 $((wx + 328)) "$wy")

# The code replaces the count in Edit1.
xdotool mousemove $((wx + 36)) $((wy + 10)) click 1
xdotool key ctrl+a
xdotool type --delay 20 Kod2026
for _ in $(seq 200); do
    screenshot "$out/code_typed.png"
    [[ $(region_signature "$out/code_typed.png" 97 25 $((wx + 328)) "$wy") != "$button5_before" ]] && break
    sleep 0.1
done
[[ $(region_signature "$out/code_typed.png" 97 25 $((wx + 328)) "$wy") != "$button5_before" ]] ||
    fail "\"Resim Değiştir\" did not appear"
echo "ok: the access code shows \"Resim Değiştir\""

# "Resim Değiştir", then the file name typed into the dialog.
xdotool mousemove $((wx + 376)) $((wy + 12)) click 1
dialog=
for _ in $(seq 200); do
    dialog=$(windows_of "$pid" | grep -vx "$win" | head -n 1 || true)
    [[ -n $dialog ]] && break
    sleep 0.1
done
[[ -n $dialog ]] || fail "the open-picture dialog did not appear"
xdotool windowfocus --sync "$dialog"
screenshot "$out/dialog.png"
xdotool type --delay 10 "$picture"
xdotool key Return
for _ in $(seq 200); do
    windows_of "$pid" | grep -qx "$dialog" || break
    sleep 0.1
done
! windows_of "$pid" | grep -qx "$dialog" || fail "the dialog did not close"
echo "ok: picture file chosen in the dialog"

# "Ön izleme": the preview window shows the sheet with the new picture. The
# virtual screen has no window manager to maximize it, so the test gives it
# the whole screen.
xdotool mousemove $((wx + 216)) $((wy + 12)) click 1
preview=
for _ in $(seq 200); do
    preview=$(windows_of "$pid" | grep -vx "$win" | head -n 1 || true)
    [[ -n $preview ]] && break
    sleep 0.1
done
[[ -n $preview ]] || fail "the preview window did not appear"
xdotool windowmove "$preview" 0 0 windowsize "$preview" 1280 1024
magenta=0
for _ in $(seq 200); do
    screenshot "$out/preview.png"
    magenta=$(count_pixels "$out/preview.png" 1280 1024 0 0 'r > 200 && g < 60 && b > 200')
    ((magenta > 4000)) && break
    sleep 0.1
done
((magenta > 4000)) || fail "the preview shows too little of the new picture ($magenta pixels)"
echo "ok: the preview shows the new picture ($magenta pixels)"

# "Sayfaya sığdır" shows the whole page; then a line down the cards' left
# margins (no digits there) crosses the picture once per card.
xdotool mousemove 54 14 click 1
runs=0
for _ in $(seq 200); do
    screenshot "$out/preview_page.png"
    read -r bx by bh < <(convert "$out/preview_page.png" -fuzz 5% -fill black +opaque '#FF00FF' \
        -format '%[fx:page.x] %[fx:page.y] %[fx:page.height]\n' -trim info:)
    runs=$(convert "$out/preview_page.png" -crop "1x${bh}+$((bx + 3))+${by}" +repage -depth 8 txt:- |
        awk -v FS='[(),]+' 'NR > 1 { m = ($3 > 200 && $4 < 60 && $5 > 200); if (m && !last) n++; last = m } END { print n + 0 }')
    [[ $runs == 4 ]] && break
    sleep 0.1
done
[[ $runs == 4 ]] || fail "the new picture lies behind $runs cards, expected 4"
echo "ok: the new picture lies behind all four cards"

# Kapat, with the preview moved aside: the program ends with exit code 0 and
# has written nothing, not even the file dialog's history.
xdotool windowmove "$preview" 700 600
xdotool mousemove $((wx + 550)) $((wy + 12)) click 1
code=$(wait_for_exit "$pid")
[[ $code == 0 ]] || fail "exit code $code"
[[ ! -e $home/.config ]] || fail "the program wrote $(find "$home/.config")"
echo "ok: exit code 0, nothing written"
