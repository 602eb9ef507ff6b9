#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Starts the program on a virtual screen, presses "Tek Oluştur" with the
# mouse and checks the window's size and the colours of its cells on a
# screenshot. Usage: real_window_cards.sh <program> <folder for screenshots>
set -euo pipefail
export LC_ALL=C.UTF-8 # characters, not bytes, are counted
source "$(dirname "$0")/screen_helpers.sh"
program=$1
out=$2
mkdir -p "$out"

start_program "$program" an-ignored-argument
win=$(wait_for_window '^Zarneko\.\.\.\?\? +Tarvelo Yazılım$')
[[ -n $win ]] || fail "the main window did not appear"
read -r wx wy ww wh < <(window_geometry "$win")
[[ "$ww x $wh" == "598 x 447" ]] || fail "client area is $ww x $wh, expected 598 x 447"
echo "ok: client area 598 x 447 at $wx,$wy"
title=$(xdotool getwindowname "$win")
((${#title} == 113)) || fail "caption has ${#title} characters"

# The first paint is there once the blank right of A1 shows.
start_painted() {
    screenshot "$out/start.png"
    has_colour "$out/start.png" $((wx + 76)) $((wy + 48)) blue
}
poll start_painted || fail "the window was not painted"

# "Tek Oluştur" at 112, 0, 65 x 25; A1 then shows card 1's first number.
before=$(region_signature "$out/start.png" 39 31 $((wx + 17)) $((wy + 33)))
xdotool mousemove $((wx + 144)) $((wy + 12)) click 1
poll region_changed "$out/after_click.png" 39 31 $((wx + 17)) $((wy + 33)) ||
    fail "A1 still shows its start text after the click"
echo "ok: A1 changed after the click"

shot=$out/after_click.png
expect_colour "$shot" $((wx + 20)) $((wy + 61)) white "number cell A1"
expect_colour "$shot" $((wx + 340)) $((wy + 437)) white "number cell StaticText47"
expect_colour "$shot" $((wx + 76)) $((wy + 48)) blue "blank Shape1"
expect_colour "$shot" $((wx + 316)) $((wy + 424)) blue "blank Shape48"
expect_colour "$shot" $((wx + 18)) $((wy + 94)) blue "card-number cell No1"
expect_colour "$shot" $((wx + 18)) $((wy + 406)) blue "card-number cell StaticText48"
expect_colour "$shot" $((wx + 56)) $((wy + 60)) black "border shared by A1 and Shape1"
expect_colour "$shot" $((wx + 470)) $((wy + 100)) paleyellow "card log cell"
yellow=$(count_pixels "$shot" 39 31 $((wx + 17)) $((wy + 65)) 'r > 200 && g > 200 && b < 80')
((yellow > 10)) || fail "No1 shows no yellow digits"
echo "ok: No1 shows its card number in yellow"

# A count that is no number: "Başlat" ends in the error box, captioned with
# the program's title; after OK the window works on.
xdotool mousemove $((wx + 36)) $((wy + 10)) click 1
xdotool key ctrl+a
xdotool type --delay 20 abc
xdotool mousemove $((wx + 84)) $((wy + 12)) click 1
poll other_window >/dev/null || fail "no error box after a count that is no number"
box=$(other_window)
caption=$(xdotool getwindowname "$box")
[[ $caption == Zarneko ]] || fail "the error box is captioned \"$caption\""
screenshot "$out/error_box.png"
xdotool windowfocus --sync "$box"
xdotool key Return
poll eval '[[ -z $(other_window) ]]' || fail "the error box did not close"
echo "ok: error box \"Zarneko\" shown and closed"
before=$(region_signature "$shot" 39 31 $((wx + 17)) $((wy + 33)))
xdotool mousemove $((wx + 144)) $((wy + 12)) click 1
poll region_changed "$out/second_set.png" 39 31 $((wx + 17)) $((wy + 33)) ||
    fail "no new set after the error box"
echo "ok: the window works on after the error box"

# Kapat ends the program at once.
xdotool mousemove $((wx + 550)) $((wy + 12)) click 1
expect_clean_exit
