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

ZARNEKO_ACCESS_CODE=Kod2026 start_program "$program"
picture=$home/magenta.bmp
convert -size 520x229 xc:'#FF00FF' "BMP3:$picture"
win=$(wait_for_window '^Zarneko\.\.\.')
[[ -n $win ]] || fail "the main window did not appear"
read -r wx wy _ _ < <(window_geometry "$win")

# The code, typed over the count in Edit1, shows "Resim Değiştir".
screenshot "$out/start.png"
before=$(region_signature "$out/start.png" 97 25 $((wx + 328)) "$wy")
xdotool mousemove $((wx + 36)) $((wy + 10)) click 1
xdotool key ctrl+a
xdotool type --delay 20 Kod2026
poll region_changed "$out/code_typed.png" 97 25 $((wx + 328)) "$wy" || fail "\"Resim Değiştir\" did not appear"
echo "ok: the access code shows \"Resim Değiştir\""

# "Resim Değiştir", then the file name typed into the dialog and Enter.
xdotool mousemove $((wx + 376)) $((wy + 12)) click 1
poll other_window >/dev/null || fail "the open-picture dialog did not appear"
dialog=$(other_window)
xdotool windowfocus --sync "$dialog"
screenshot "$out/dialog.png"
xdotool type --delay 10 "$picture"
xdotool key Return
poll eval '[[ -z $(other_window) ]]' || fail "the dialog did not close"
echo "ok: picture file chosen in the dialog"

# "Ön izleme". The virtual screen has no window manager to maximize the
# preview, so the test gives it the whole screen, then "Sayfaya sığdır"
# shows the whole page. A line down the cards' left margins (no digits
# there) then crosses the new picture once per card.
xdotool mousemove $((wx + 216)) $((wy + 12)) click 1
poll other_window >/dev/null || fail "the preview window did not appear"
preview=$(other_window)
xdotool windowmove "$preview" 0 0 windowsize "$preview" 1280 1024
xdotool mousemove 54 14 click 1
pictures_behind_cards() {
    screenshot "$out/preview.png"
    local bx by bh
    read -r bx by bh < <(convert "$out/preview.png" -fuzz 5% -fill black +opaque '#FF00FF' \
        -format '%[fx:page.x] %[fx:page.y] %[fx:page.height]\n' -trim info:)
    runs=$(convert "$out/preview.png" -crop "1x${bh}+$((bx + 3))+${by}" +repage -depth 8 txt:- |
        awk -v FS='[(),]+' 'NR > 1 { m = ($3 > 200 && $4 < 60 && $5 > 200); if (m && !last) n++; last = m } END { print n + 0 }')
    [[ $runs == 4 ]]
}
poll pictures_behind_cards || fail "the new picture lies behind $runs cards, expected 4"
echo "ok: the new picture lies behind all four cards"

# Kapat, with the preview moved aside: the program has written nothing, not
# even the file dialog's history.
xdotool windowmove "$preview" 700 600
xdotool mousemove $((wx + 550)) $((wy + 12)) click 1
expect_clean_exit
