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

poll first_paint_shown "$out/start.png" || fail "the window was not painted"
press_make_set "$out/start.png" "$out/after_click.png" || fail "A1 still shows its start text after the click"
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
expect_count_error_box "$out/error_box.png"
press_make_set "$shot" "$out/second_set.png" || fail "no new set after the error box"
echo "ok: the window works on after the error box"

# Kapat ends the program at once.
xdotool mousemove $((wx + 550)) $((wy + 12)) click 1
expect_clean_exit
