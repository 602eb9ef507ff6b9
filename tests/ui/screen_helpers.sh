# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Helpers for the tests that drive the real program on a virtual X screen.
# Sourced by those tests, which run under xvfb-run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a command every 0.1 s until it succeeds; gives up after 20 s, a guard
# against a hang rather than a measure of speed.
poll() {
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts the program with an empty home folder of its own ($home) and its
# process id in $pid; both are cleaned up when the test ends.
start_program() {
    home=$(mktemp -d)
    trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
    HOME=$home XDG_CONFIG_HOME= "$@" &
    pid=$!
}

# Prints the id of a visible window whose title matches $1.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Prints the id of a visible window of the program other than the main one.
other_window() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$win" | head -n 1
}

# Position on the screen and size of a window's client area: "x y width height".
window_geometry() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')"
    echo "$X $Y $WIDTH $HEIGHT"
}

screenshot() {
    import -window root "$1"
}

# "r g b" of one pixel of a screenshot.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]\n" info:
}

# Whether a pixel has a named colour: white, blue, black, paleyellow.
has_colour() {
    local r g b
    read -r r g b < <(pixel "$1" "$2" "$3")
    case $4 in
    white) ((r > 245 && g > 245 && b > 245)) ;;
    blue) ((r < 10 && g < 10 && b > 245)) ;;
    black) ((r < 10 && g < 10 && b < 10)) ;;
    paleyellow) ((r > 240 && g > 240 && b > 180 && b < 240)) ;;
    *) return 1 ;;
    esac
}

expect_colour() {
    local shot=$1 x=$2 y=$3 want=$4 what=$5
    has_colour "$shot" "$x" "$y" "$want" || fail "$what at $x,$y is rgb($(pixel "$shot" "$x" "$y")), expected $want"
    echo "ok: $what is $want"
}

# Counts the pixels of a region (w h x y) whose colour passes an awk test on
# r, g and b.
count_pixels() {
    local shot=$1 w=$2 h=$3 x=$4 y=$5 test=$6
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
        awk -v FS='[(),]+' "NR > 1 { r = \$3; g = \$4; b = \$5; if ($test) n++ } END { print n + 0 }"
}

# A checksum of a region's pixels (w h x y), to see whether it changed.
region_signature() {
    convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -depth 8 txt:- | md5sum | cut -d' ' -f1
}

# Whether a region of the screen now differs from a signature: takes a new
# screenshot into $1.
region_changed() {
    screenshot "$1"
    [[ $(region_signature "$@") != "$before" ]]
}

# The main window's client area is at $wx,$wy in what follows.

# Whether the main window shows its first paint, the blank right of A1 in
# blue, on a new screenshot $1.
first_paint_shown() {
    screenshot "$1"
    has_colour "$1" $((wx + 76)) $((wy + 48)) blue
}

# Presses "Tek Oluştur" (at 112, 0, 65 x 25) and waits until A1 shows another
# number than on screenshot $1; the new screen goes to $2.
press_make_set() {
    before=$(region_signature "$1" 39 31 $((wx + 17)) $((wy + 33)))
    xdotool mousemove $((wx + 144)) $((wy + 12)) click 1
    poll region_changed "$2" 39 31 $((wx + 17)) $((wy + 33))
}

# Types a count that is no number and presses "Başlat": the error box comes,
# captioned "Zarneko" (screenshot to $1), and Return closes it.
expect_count_error_box() {
    local box caption
    xdotool mousemove $((wx + 36)) $((wy + 10)) click 1
    xdotool key ctrl+a
    xdotool type --delay 20 abc
    xdotool mousemove $((wx + 84)) $((wy + 12)) click 1
    poll other_window >/dev/null || fail "no error box after a count that is no number"
    box=$(other_window)
    caption=$(xdotool getwindowname "$box")
    [[ $caption == Zarneko ]] || fail "the error box is captioned \"$caption\""
    screenshot "$1"
    xdotool windowfocus --sync "$box"
    xdotool key Return
    poll eval '[[ -z $(other_window) ]]' || fail "the error box did not close"
    echo "ok: error box \"Zarneko\" shown and closed"
}

# Waits for the program to end and checks that it ended well: exit code 0
# and nothing written into its home folder's settings.
expect_clean_exit() {
    poll eval '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
    local code=0
    wait "$pid" || code=$?
    [[ $code == 0 ]] || fail "exit code $code"
    [[ ! -e $home/.config ]] || fail "the program wrote $(find "$home/.config")"
    echo "ok: exit code 0, nothing written"
}
