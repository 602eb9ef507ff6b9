#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Starts the installed window programs on a virtual screen with the commands
# of their menu entries, as the desktop's menu would: the card maker shows its
# icon, makes a set with "Tek Oluştur", shows its error box captioned
# "Zarneko", opens Qt's file dialog from the preview's "Aç" (screenshot
# file_dialog.png, in Turkish) and ends with exit code 0 on "Kapat"; the
# caller's window appears with its icon; zarneko-kart writes a sheet as PDF
# and lists it in the register of printed cards.
# Usage: installed_programs.sh <installation prefix> <folder for screenshots>
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "$0")/../ui/screen_helpers.sh"
prefix=$1
out=$2
mkdir -p "$out"
export PATH=$prefix/bin:$PATH

# The command of a menu entry: its Exec line without field codes.
entry_command() {
    sed -n 's/^Exec=//p' "$prefix/share/applications/$1.desktop" | sed 's/ %[fFuUdDnNickvm]//g'
}

# The window carries an icon, and the class its menu entry names.
expect_desktop_identity() {
    local window=$1 entry=$prefix/share/applications/$2.desktop class
    poll eval "xprop -id $window _NET_WM_ICON | grep -q 'Icon (16 x 16)'" || fail "$2: the window has no icon"
    class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    xprop -id "$window" WM_CLASS | grep -q "\"$class\"" ||
        fail "$2: $(xprop -id "$window" WM_CLASS), the menu entry expects $class"
    echo "ok: $2 shows its icon, window class $class"
}

read -ra command < <(entry_command io.github.zarneko.Zarneko)
start_program "${command[@]}"
win=$(wait_for_window 'Tarvelo Yazılım$')
[[ -n $win ]] || fail "the card maker's window did not appear"
expect_desktop_identity "$win" io.github.zarneko.Zarneko
read -r wx wy _ _ < <(window_geometry "$win")
poll first_paint_shown "$out/start.png" || fail "the window was not painted"
press_make_set "$out/start.png" "$out/set.png" || fail "no set after Tek Oluştur"
import -window "$win" "$out/main_window.png" # as in share/screenshots
echo "ok: Tek Oluştur made a set"

# The error box is captioned with the program's file name behind the
# command's link.
expect_count_error_box "$out/error_box.png"

# "Ön izleme" at 184, 0; in the preview Ctrl+O is "Aç", Qt's file dialog.
xdotool mousemove $((wx + 216)) $((wy + 12)) click 1
preview=$(wait_for_window '^Zarneko Kart$')
[[ -n $preview ]] || fail "the preview did not appear"
xdotool windowfocus --sync "$preview"
xdotool key ctrl+o
dialog=$(wait_for_window '^PDF dosyası aç$')
[[ -n $dialog ]] || fail "the file dialog did not appear"
sleep 1 # the folder's contents fill in
import -window "$dialog" "$out/file_dialog.png"
echo "ok: file dialog shown, see $out/file_dialog.png"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
poll eval '! xdotool search --onlyvisible --name "^PDF dosyası aç$" >/dev/null 2>&1' || fail "Esc did not close the file dialog"
xdotool windowfocus --sync "$preview"
xdotool key Escape
poll eval '! xdotool search --onlyvisible --name "^Zarneko Kart$" >/dev/null 2>&1' || fail "Esc did not close the preview"

# "Kapat" at 520, 0 ends the program.
xdotool mousemove $((wx + 550)) $((wy + 12)) click 1
expect_clean_exit

rm -rf "$home"
read -ra command < <(entry_command io.github.zarneko.ZarnekoCekilis)
start_program "${command[@]}"
win=$(wait_for_window '^Zarneko Çekiliş$')
[[ -n $win ]] || fail "the caller's window did not appear"
expect_desktop_identity "$win" io.github.zarneko.ZarnekoCekilis
sleep 1
import -window "$win" "$out/caller.png"

# The companion as installed: a sheet written as PDF on Qt's headless
# platform and recorded in the register of printed cards, which needs Qt's
# SQLite driver (a plugin no library check finds).
data=$(mktemp -d)
XDG_DATA_HOME=$data zarneko-kart pdf --sheets 1 -o "$data/kartlar.pdf" || fail "zarneko-kart pdf failed"
next=$(XDG_DATA_HOME=$data zarneko-kart printed --next) || fail "zarneko-kart printed failed"
[[ $next == 5 ]] || fail "zarneko-kart printed --next said $next after cards 1-4"
rm -rf "$data"
echo "ok: zarneko-kart wrote a sheet and its register entry"
