#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# The register of printed cards as a shop uses it, in the real program on a
# virtual screen, printing through a CUPS scheduler of the test's own whose
# queue writes each job to a PDF file: 25 sheets printed from the preview;
# after a new start "Çok sayfa" proposes card 101 and its sheets start there;
# cards 1-100 made again are printed only after a question, "Vazgeç" (the
# default) printing nothing and "Bas" printing them.
# Skips (77) when no CUPS scheduler is installed.
# Usage: real_window_register.sh <program> <zarneko-kart> <private_cups.sh> <folder for screenshots>
set -euo pipefail
export PATH=/usr/sbin:/usr/local/sbin:$PATH
source "$(dirname "$0")/screen_helpers.sh"
program=$1
companion=$2
private_cups=$3
out=$4
if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
    echo "no CUPS scheduler installed: skipped"
    exit 77
fi
mkdir -p "$out"
rm -f "$out"/register-*.png

# A register of its own, empty at the start, and a home folder of its own.
data=$out/data
rm -rf "$data" && mkdir -p "$data"
home=$(mktemp -d)
# The scheduler's socket path must stay short: its folder is a temporary one.
cups=$(mktemp -d)
pid=
cupsd=
trap 'kill "$pid" "$cupsd" 2>/dev/null || true; wait "$cupsd" 2>/dev/null || true; rm -rf "$home" "$cups"' EXIT
export CUPS_SERVER=$cups/cups.sock XDG_DATA_HOME=$data
unset PRINTER LPDEST
bash "$private_cups" "$cups" >"$out/cupsd.out" 2>&1 &
cupsd=$!
poll eval '[[ -S $CUPS_SERVER ]] && lpstat -r >/dev/null 2>&1' || fail "the private scheduler did not start: $(cat "$out/cupsd.out")"
HOME=$home lpadmin -p zarneko -E -v "file://$cups/out/job.pdf" -P "$cups/zarneko.ppd"
HOME=$home lpadmin -d zarneko

jobs_done() {
    lpstat -W completed -o zarneko 2>/dev/null | wc -l
}
pages_printed() {
    if [[ -e $cups/log/page_log ]]; then wc -l <"$cups/log/page_log"; else echo 0; fi
}
queue_idle() {
    [[ -z $(lpstat -o zarneko 2>/dev/null) ]]
}
job_pages() {
    pdfinfo "$cups/out/job.pdf" | awk '/^Pages:/ { print $2 }'
}
# The card numbers on a page of the last job, one a line: the only numbers
# of more than two digits on a sheet, or those of 91 and more.
page_card_numbers() {
    pdftotext -f "$1" -l "$1" "$cups/out/job.pdf" - | grep -oE '[0-9]+' | awk '$1 > 90 || length($1) > 2' | sort -n
}
register_lines() {
    "$companion" printed 2>/dev/null | wc -l
}
# Waits for the job after $1 jobs done and for its entry after $2 entries.
wait_for_print() {
    jobs_before=$1 entries_before=$2
    poll eval '(($(jobs_done) > jobs_before))' || fail "no job reached the queue"
    poll eval '(($(register_lines) > entries_before))' || fail "the print left no entry in the register"
}

start() {
    HOME=$home XDG_CONFIG_HOME= "$program" &
    pid=$!
    win=$(wait_for_window 'Tarvelo')
    [[ -n $win ]] || fail "the main window did not appear"
    read -r wx wy _ _ < <(window_geometry "$win")
    poll first_paint_shown "$out/register-start.png" || fail "the window was not painted"
    # "Ön izleme" at 184, 0, 65 x 25.
    xdotool mousemove $((wx + 216)) $((wy + 12)) click 1
    preview=$(wait_for_window '^Zarneko Kart$')
    [[ -n $preview ]] || fail "the preview window did not appear"
}

# Ctrl+N in the preview and the question "Yeni sayfalar" (screenshot to $1);
# types the count $2 and, when given, the first card $3.
make_sheets() {
    local question
    xdotool windowfocus --sync "$preview"
    xdotool key ctrl+n
    question=$(wait_for_window '^Yeni sayfalar$')
    [[ -n $question ]] || fail "Ctrl+N asked nothing"
    xdotool windowfocus --sync "$question"
    xdotool key ctrl+a
    xdotool type "$2"
    if [[ -n ${3-} ]]; then
        xdotool key Tab ctrl+a
        xdotool type "$3"
    fi
    sleep 0.3
    screenshot "$1"
    xdotool key Return
    poll eval '! xdotool search --onlyvisible --name "^Yeni sayfalar$" >/dev/null 2>&1' || fail "the question stayed"
}

print_from_preview() {
    xdotool windowfocus --sync "$preview"
    xdotool key ctrl+p
}

quit() {
    xdotool windowfocus --sync "$preview"
    xdotool key Escape
    poll eval '! xdotool search --onlyvisible --name "^Zarneko Kart$" >/dev/null 2>&1' || fail "Esc left the preview open"
    # "Kapat" at 530, 0.
    xdotool mousemove $((wx + 550)) $((wy + 12)) click 1
    poll eval '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
    local code=0
    wait "$pid" || code=$?
    [[ $code == 0 ]] || fail "exit code $code"
}

# First evening: 25 sheets, cards 1 to 100, printed from the preview.
start
make_sheets "$out/register-question-first.png" 25
print_from_preview
wait_for_print 0 0
[[ $(job_pages) == 25 ]] || fail "the job has $(job_pages) pages, not 25"
[[ $(page_card_numbers 25 | tail -n 1) == 100 ]] || fail "page 25 does not end with card 100"
"$companion" printed | grep -q '  1-100  25 sayfa  sabit dizi  yazıcı zarneko  ' ||
    fail "the register holds: $("$companion" printed)"
[[ $("$companion" printed --next) == 101 ]] || fail "next card after the first print: $("$companion" printed --next)"
echo "ok: 25 sheets printed (cards 1-100) and recorded"
quit
echo "ok: the program ended"

# Next evening: the question proposes card 101, and the sheet made starts there.
start
make_sheets "$out/register-question-next.png" 1
print_from_preview
wait_for_print 1 1
[[ $(job_pages) == 1 ]] || fail "the job has $(job_pages) pages, not 1"
numbers=$(page_card_numbers 1 | tr '\n' ' ')
[[ $numbers == "101 102 103 104 " ]] || fail "the sheet carries the cards $numbers"
echo "ok: after a new start the sheets continue at card 101"

# Cards 1-100 again: asked first; the default answer prints nothing.
make_sheets "$out/register-question-again.png" 25 1
jobs=$(jobs_done)
pages=$(pages_printed)
print_from_preview
asked=$(wait_for_window '^Daha ')
[[ -n $asked ]] || fail "printing cards 1-100 again was not asked"
sleep 0.3
screenshot "$out/register-printed-before.png"
xdotool windowfocus --sync "$asked"
xdotool key Return
poll eval '! xdotool search --onlyvisible --name "^Daha " >/dev/null 2>&1' || fail "the question stayed"
poll queue_idle || fail "the queue did not empty"
sleep 1 # a job that should not come has its moment
[[ $(jobs_done) == "$jobs" && $(pages_printed) == "$pages" ]] || fail "\"Vazgeç\" printed"
[[ $(register_lines) == 2 ]] || fail "\"Vazgeç\" left an entry"
echo "ok: printing cards 1-100 again asks; \"Vazgeç\" prints nothing"

print_from_preview
asked=$(wait_for_window '^Daha ')
[[ -n $asked ]] || fail "printing cards 1-100 again was not asked the second time"
xdotool windowfocus --sync "$asked"
xdotool key alt+b
wait_for_print "$jobs" 2
[[ $(job_pages) == 25 ]] || fail "the job has $(job_pages) pages, not 25"
[[ $(page_card_numbers 25 | tail -n 1) == 100 ]] || fail "page 25 does not end with card 100"
"$companion" printed | tail -n 1 | grep -q '  1-100  25 sayfa  ' || fail "the register holds: $("$companion" printed)"
echo "ok: \"Bas\" prints cards 1-100 again, recorded"
quit
echo "ok: the program ended"
