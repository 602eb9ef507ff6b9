#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Many sheets as a person makes them: "Ön izleme", then Ctrl+N in the preview
# and 25 typed into its question; End and PageDown page through the sheets;
# Ctrl+S saves them through the real file dialog, a name typed without ".pdf";
# saving again under that name asks first, and Esc keeps the file.
# Usage: real_window_many_sheets.sh <program> <folder for screenshots>
set -euo pipefail
source "$(dirname "$0")/../ui/screen_helpers.sh"
program=$1
out=$2
mkdir -p "$out"

# A register of printed cards of its own, empty: the sheets start at card 1.
data=$out/data
rm -rf "$data" && mkdir -p "$data"
start_program env CUPS_SERVER=/nonexistent/zarneko-test.sock XDG_DATA_HOME="$data" "$program"
win=$(wait_for_window 'Tarvelo')
[[ -n $win ]] || fail "the main window did not appear"
read -r wx wy _ _ < <(window_geometry "$win")
sleep 0.5
# "Ön izleme" at 184, 0, 65 x 25.
xdotool mousemove $((wx + 216)) $((wy + 12)) click 1
preview=$(wait_for_window '^Zarneko Kart$')
[[ -n $preview ]] || fail "the preview window did not appear"
read -r px py pw ph < <(window_geometry "$preview")

# The page's picture, a strip across the first card.
page_strip=(900 250 $((px + (pw - 900) / 2)) $((py + 120)))
page_signature() {
    screenshot "$1"
    region_signature "$1" "${page_strip[@]}"
}

xdotool windowfocus --sync "$preview"
xdotool key ctrl+n
question=$(wait_for_window '^Yeni sayfalar$')
[[ -n $question ]] || fail "Ctrl+N asked nothing"
screenshot "$out/many-question.png"
xdotool windowfocus --sync "$question"
xdotool key ctrl+a
xdotool type 25
xdotool key Return
poll eval '! xdotool search --onlyvisible --name "^Yeni sayfalar$" >/dev/null 2>&1' || fail "the question stayed"
sleep 0.5
first=$(page_signature "$out/many-first.png")
echo "ok: 25 sheets made"

xdotool windowfocus --sync "$preview"
xdotool key End
before=$first
poll region_changed "$out/many-last.png" "${page_strip[@]}" || fail "End did not show another page"
last=$(region_signature "$out/many-last.png" "${page_strip[@]}")
xdotool key Home
before=$last
poll region_changed "$out/many-home.png" "${page_strip[@]}" || fail "Home did not go back"
[[ $(region_signature "$out/many-home.png" "${page_strip[@]}") == "$first" ]] || fail "Home shows another page than the first"
echo "ok: End and Home page through the sheets"

# PageDown scrolls down the page first, then turns to the next page's top:
# the scroll bar's thumb is back where it was on the first page's top, and
# the page is another one.
scroll_bar=(14 $((ph - 120)) $((px + pw - 16)) $((py + 60)))
screenshot "$out/many-top.png"
top_bar=$(region_signature "$out/many-top.png" "${scroll_bar[@]}")
presses=0
turned=false
while ((presses < 40)); do
    xdotool key Next
    presses=$((presses + 1))
    sleep 0.3
    screenshot "$out/many-scroll.png"
    if [[ $(region_signature "$out/many-scroll.png" "${scroll_bar[@]}") == "$top_bar" ]]; then
        [[ $(region_signature "$out/many-scroll.png" "${page_strip[@]}") != "$first" ]] && turned=true
        break
    fi
done
$turned || fail "PageDown did not turn to the next page ($presses presses)"
((presses > 1)) || fail "PageDown turned the page without scrolling first"
echo "ok: PageDown scrolled down the page, then turned it after $presses presses"

# Ctrl+S opens the file dialog; a name typed without ".pdf" gets it.
xdotool windowfocus --sync "$preview"
xdotool key ctrl+s
dialog=$(wait_for_window '^PDF olarak kaydet$')
[[ -n $dialog ]] || fail "Ctrl+S opened no dialog"
sleep 0.5
screenshot "$out/many-save-dialog.png"
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type "$home/kartlar"
xdotool key Return
poll test -s "$home/kartlar.pdf" || fail "no kartlar.pdf written"
poll eval '! xdotool search --onlyvisible --name "^PDF olarak kaydet$" >/dev/null 2>&1' || fail "the dialog stayed"
sleep 0.5
pages=$(pdfinfo "$home/kartlar.pdf" | awk '/^Pages:/ { print $2 }')
[[ $pages == 25 ]] || fail "the file has $pages pages, not 25"
pdftotext -f 25 -l 25 "$home/kartlar.pdf" - | tr -s ' \n' ' ' | grep -qw 100 || fail "page 25 does not carry card 100"
echo "ok: kartlar.pdf holds 25 pages, the last with card 100"

# Saving again under the same name asks; Esc keeps the file.
stamp=$(stat -c %Y.%s "$home/kartlar.pdf")
sleep 1
xdotool windowfocus --sync "$preview"
xdotool key ctrl+s
dialog=$(wait_for_window '^PDF olarak kaydet$')
[[ -n $dialog ]] || fail "Ctrl+S opened no dialog the second time"
sleep 0.5
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type "$home/kartlar"
xdotool key Return
poll eval '[[ $(xdotool search --onlyvisible --name "^PDF olarak kaydet$" | wc -l) -ge 1 ]]' || true
sleep 1
screenshot "$out/many-replace-question.png"
question=$(xdotool search --onlyvisible --name '^PDF olarak kaydet$' | tail -n 1)
[[ -n $question ]] || fail "replacing the file was not asked"
xdotool windowfocus --sync "$question"
xdotool key Escape
sleep 1
[[ $(stat -c %Y.%s "$home/kartlar.pdf") == "$stamp" ]] || fail "the file was replaced without a yes"
echo "ok: replacing was asked; Esc kept the file"
kill -0 "$pid" || fail "the program ended"
