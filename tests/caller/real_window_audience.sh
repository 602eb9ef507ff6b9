#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# The audience window on a second monitor: one virtual screen of 2944 x 1080
# split into two monitors, the organiser's laptop (1024 x 768) and a projector
# (1920 x 1080) beside it. At start the audience window opens full-screen on
# the monitor the organiser's window is not on and follows the calls; when
# that monitor is unplugged, it moves to the remaining one as a window, and
# when it comes back, the audience window goes back to it. Screenshots go to
# the given folder.
# Usage: real_window_audience.sh <program> <folder for screenshots>
# Run under xvfb-run with -screen 0 2944x1080x24 -noreset.
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "$0")/../ui/screen_helpers.sh"
program=$1
out=$2
mkdir -p "$out"
unset XDG_DATA_HOME

# Each monitor as window_geometry tells a window's place: x y width height.
laptop="0 0 1024 768"
projector="1024 0 1920 1080"
plug_projector() { xrandr --setmonitor projector 1920/508x1080/286+1024+0 none; }
xrandr --setmonitor laptop 1024/271x768/203+0+0 screen
plug_projector
xrandr --listmonitors

# Full screen needs a window manager that knows the monitors.
openbox --sm-disable &
wm=$!
# The window manager first, settled, so that the program's windows are placed
# by it from the start.
poll eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
start_program "$program"
trap 'kill "$pid" 2>/dev/null || true; kill "$wm" 2>/dev/null || true; rm -rf "$home"' EXIT
# What the screen holds when a window does not come.
windows_shown() {
    screenshot "$out/missing.png"
    xwininfo -root -tree | grep -E '"[^"]+"' | head -n 20
}
win=$(wait_for_window '^Zarneko Çekiliş$' || true)
[[ -n $win ]] || fail "the organiser's window did not appear: $(windows_shown)"
audience=$(wait_for_window 'Seyirci ekranı' || true)
[[ -n $audience ]] || fail "the audience window did not open at start with two monitors: $(windows_shown)"

# Which monitor a window's centre lies on: "laptop" or "projector".
monitor_of() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    ((x + w / 2 < 1024)) && echo laptop || echo projector
}
organiser_on=$(monitor_of "$win")
other=$([[ $organiser_on == laptop ]] && echo projector || echo laptop)
echo "organiser's window on the $organiser_on"
[[ $other == projector ]] && expected=$projector || expected=$laptop
poll eval '[[ $(window_geometry "$audience") == "$expected" ]]' ||
    fail "the audience window is at $(window_geometry "$audience"), not full-screen on the $other ($expected)"
echo "ok: the audience window opened full-screen on the $other"

# A game, calls from the keyboard: the audience window follows.
xdotool windowfocus --sync "$win"
xdotool key alt+k
xdotool type --delay 20 '1-400'
xdotool key Return
sleep 0.5
for _ in 1 2 3; do
    xdotool key alt+t Return
    sleep 0.3
done
sleep 0.5
screenshot "$out/two_monitors.png"
read -r ax ay aw ah <<<"$expected"
convert "$out/two_monitors.png" -crop "${aw}x${ah}+${ax}+${ay}" +repage "$out/audience.png"
red=$(convert "$out/audience.png" -alpha off -fill black +opaque 'rgb(178,24,24)' -fill white -opaque 'rgb(178,24,24)' \
    -format '%[fx:round(mean*w*h)]' info:)
gold=$(convert "$out/audience.png" -alpha off -fill black +opaque 'rgb(255,196,0)' -fill white -opaque 'rgb(255,196,0)' \
    -format '%[fx:round(mean*w*h)]' info:)
((red > 1000 && gold > 1000)) || fail "the audience window shows no calls ($red red, $gold gold pixels)"
echo "ok: the audience window shows the calls ($red red, $gold gold pixels)"

# The second monitor unplugged mid-game: the audience window moves to the
# remaining monitor, as a window smaller than the monitor (not full-screen
# over the organiser's window).
xrandr --delmonitor "$other"
[[ $other == projector ]] && remaining=$laptop || remaining=$projector
read -r rx ry rw rh <<<"$remaining"
inside_remaining() {
    local x y w h
    read -r x y w h < <(window_geometry "$audience")
    ((x >= rx && y >= ry && x + w <= rx + rw && y + h <= ry + rh && w < rw))
}
poll inside_remaining || fail "the audience window stayed at $(window_geometry "$audience") after the $other went away"
sleep 0.5
screenshot "$out/unplugged.png"
echo "ok: unplugged, the audience window moved to the remaining monitor: $(window_geometry "$audience")"

# Plugged in again: back to full screen on it.
[[ $other == projector ]] && plug_projector || xrandr --setmonitor laptop 1024/271x768/203+0+0 none
poll eval '[[ $(window_geometry "$audience") == "$expected" ]]' ||
    fail "the audience window did not go back to the $other: $(window_geometry "$audience") $(xprop -id "$audience" _NET_WM_STATE)"
sleep 0.5
screenshot "$out/plugged_again.png"
echo "ok: plugged in again, the audience window is full-screen on the $other again"
kill -0 "$pid" || fail "the program ended"
