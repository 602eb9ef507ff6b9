#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Plays a game night in the real caller window on a virtual screen of the
# given size, full-screen: cards 1-400 in play, card 1's numbers typed in row
# by row up to the first full card, which ends the game in a banner; a claim
# checked, "Devam" chosen, a number drawn with Enter in the empty number
# field; then the program is killed and started again, goes on with the saved
# game exactly, and finally reports a damaged save file and keeps it aside.
# The machine has no sound device: the window says once that calls cannot be
# read aloud, and plays on. Screenshots go to the given folder.
# Usage: real_window_game.sh <program> <folder for screenshots> <width>x<height>
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "$0")/../ui/screen_helpers.sh"
program=$1
out=$2
screen=$3
mkdir -p "$out"
unset XDG_DATA_HOME # the saved game goes to the test's own home folder

# Colours of the window: called numbers, and the gold of the last number and
# of the first winners.
red='rgb(178,24,24)'
gold='rgb(255,196,0)'

# How many pixels of a screenshot have a colour, give or take a fuzz.
count() {
    convert "$1" -alpha off -fuzz "${3:-0}" -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}

screen_sum() {
    import -window root -depth 8 rgb:- | md5sum
}

# A window manager of the simplest kind, for F11 to have someone to ask.
evilwm -fn fixed &

# Full screen with F11: the window covers the whole virtual screen.
full_screen() {
    xdotool windowfocus --sync "$win"
    xdotool key F11
    poll eval '[[ $(window_geometry "$win") == "0 0 ${screen%x*} ${screen#*x}" ]]' ||
        fail "not full-screen: $(window_geometry "$win")"
}

# Presses keys and waits until the screen shows a change.
press_and_wait() {
    local before
    before=$(screen_sum)
    xdotool "$@"
    poll eval '[[ $(screen_sum) != "$before" ]]' || fail "nothing changed after: $*"
}

start_program "$program"
# The helpers' clean-up, and the window manager's end.
trap 'kill "$pid" 2>/dev/null || true; kill %1 2>/dev/null || true; rm -rf "$home"' EXIT
win=$(wait_for_window '^Zarneko Çekiliş$')
[[ -n $win ]] || fail "the window did not appear"
full_screen
echo "ok: full-screen at $screen"

# The cards field has the focus at start.
xdotool type --delay 20 '1-400'
press_and_wait key Return
screenshot "$out/new_game.png"
(($(count "$out/new_game.png" "$red") == 0)) || fail "numbers marked before any call"

# Card 1: 2 24 46 64 83 / 13 36 54 76 82 / 5 25 40 62 84.
numbers=(2 24 46 64 83 13 36 54 76 82 5 25 40 62 84)
for n in "${numbers[@]}"; do
    [[ $n == 84 ]] && screenshot "$out/before_full_card.png"
    xdotool key alt+t
    xdotool type --delay 20 "$n"
    press_and_wait key Return
    [[ $n == 83 ]] && screenshot "$out/first_row.png"
done
sleep 0.5
screenshot "$out/first_full_card.png"
called=$(count "$out/first_full_card.png" "$red")
((called > 14 * 100)) || fail "only $called pixels of called numbers"
gold_before=$(count "$out/before_full_card.png" "$gold")
gold_after=$(count "$out/first_full_card.png" "$gold")
# The full card's first winner appears in gold: its line above the list and its row.
((gold_after > gold_before + 500)) || fail "no first full card shown in gold ($gold_before -> $gold_after pixels)"
echo "ok: 15 calls, first full card shown ($gold_before -> $gold_after gold pixels)"

# Claim check of card 1: the card as printed, its blue cells on the screen.
xdotool key alt+o
xdotool type --delay 20 '1'
press_and_wait key Return
screenshot "$out/claim.png"
blue=$(count "$out/claim.png" 'rgb(0,0,255)' 30%)
((blue > 2000)) || fail "card 1 not shown ($blue blue pixels)"
echo "ok: card 1 shown for the claim"

# The full card ended the game: Enter in the empty number field draws
# nothing until "Devam" (Alt+D) is chosen, then it draws.
xdotool key alt+t Return
sleep 0.5
screenshot "$out/refused.png"
(($(count "$out/refused.png" "$red") == called)) || fail "a number was drawn after the first full card"
press_and_wait key alt+d
xdotool key alt+t
press_and_wait key Return
sleep 0.5
screenshot "$out/drawn.png"
red_drawn=$(count "$out/drawn.png" "$red")
gold_drawn=$(count "$out/drawn.png" "$gold")
((red_drawn > called)) || fail "Enter in the empty number field drew no new number"
echo "ok: the game waited at the full card, and drew a 16th number after \"Devam\""

# A second caller window while the first plays would write its game over the
# first one's: it says so in a box and ends; the first plays on.
HOME=$home "$program" &
second=$!
second_box() { xdotool search --onlyvisible --pid "$second" 2>/dev/null | head -n 1; }
poll second_box >/dev/null || fail "a second caller window started without a word"
screenshot "$out/second.png"
[[ $(xdotool getwindowname "$(second_box)") == "Zarneko Çekiliş" ]] || fail "the second one's box is not captioned"
xdotool windowfocus --sync "$(second_box)"
xdotool key Return
wait "$second" || fail "the second caller window did not end with exit code 0"
kill -0 "$pid" 2>/dev/null || fail "the first caller window ended"
echo "ok: a second caller window is refused while the first plays"

# Kills the program as a crash or a power cut would, starts it again, takes a
# screenshot of the box it opens at start ($1) and presses Enter in it.
crash_and_restart() {
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    [[ -n ${2:-} ]] && $2
    HOME=$home "$program" &
    pid=$!
    win=$(wait_for_window '^Zarneko Çekiliş$')
    poll other_window >/dev/null || fail "no box at start ($1)"
    screenshot "$out/$1.png"
    xdotool windowfocus --sync "$(other_window)"
    xdotool key Return
    poll eval '[[ -z $(other_window) ]]' || fail "the box did not close ($1)"
    full_screen
}

# A crash: the game is offered again at the next start, Enter goes on with it.
crash_and_restart offer
sleep 0.5
screenshot "$out/restored.png"
(($(count "$out/restored.png" "$red") == red_drawn)) || fail "the board differs after the restart"
(($(count "$out/restored.png" "$gold") == gold_drawn)) || fail "winners differ after the restart"
echo "ok: the game goes on exactly where it stood"

# A damaged save file: reported, kept aside, and the window starts afresh.
saved=$home/.local/share/zarneko-cekilis/oyun.zcek
cut_save() { head -c 40 "$saved" >"$saved.cut" && mv "$saved.cut" "$saved"; }
crash_and_restart damaged cut_save
[[ ! -e $saved ]] || fail "the damaged file is still in place"
aside=("$saved".bozuk-*)
[[ -f ${aside[0]} && $(stat -c %s "${aside[0]}") == 40 ]] || fail "the damaged file was not kept aside whole"
xdotool type --delay 20 '5-9'
press_and_wait key Return
[[ -s $saved ]] || fail "the new game was not saved"
echo "ok: damaged save reported, kept aside, new game saved"
