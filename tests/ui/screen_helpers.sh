# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Helpers for the tests that drive the real program on a virtual X screen.
# Sourced by those tests; they run under xvfb-run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits (at most 20 s, a guard against a hang) for a visible window whose
# title matches $1; prints its id.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Prints the ids of all visible windows of a process.
windows_of() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
}

screenshot() {
    import -window root "$1"
}

# "r g b" of one pixel of a screenshot.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]\n" info:
}

# Checks one pixel against a named colour: white, blue, black, paleyellow.
expect_colour() {
    local shot=$1 x=$2 y=$3 want=$4 what=$5
    read -r r g b < <(pixel "$shot" "$x" "$y")
    local ok=0
    case $want in
    white) ((r > 245 && g > 245 && b > 245)) && ok=1 ;;
    blue) ((r < 10 && g < 10 && b > 245)) && ok=1 ;;
    black) ((r < 10 && g < 10 && b < 10)) && ok=1 ;;
    paleyellow) ((r > 240 && g > 240 && b > 180 && b < 240)) && ok=1 ;;
    esac
    ((ok)) || fail "$what at $x,$y is rgb($r,$g,$b), expected $want"
    echo "ok: $what is $want"
}

# Counts the pixels of a region (w h x y) whose colour matches an awk test
# on r, g and b.
count_pixels() {
    local shot=$1 w=$2 h=$3 x=$4 y=$5 test=$6
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
        awk -v FS='[(),]+' "NR > 1 { r = \$3; g = \$4; b = \$5; if ($test) n++ } END { print n + 0 }"
}

# A checksum of a region's pixels (w h x y), to see whether it changed.
region_signature() {
    convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -depth 8 txt:- | md5sum | cut -d' ' -f1
}

# Position on the screen and size of a window's client area: "x y width height".
window_geometry() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')"
    echo "$X $Y $WIDTH $HEIGHT"
}

# Waits (at most 20 s) until the process has ended; prints its exit code.
wait_for_exit() {
    local pid=$1
    for _ in $(seq 200); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            echo $?
            return
        fi
        sleep 0.1
    done
    fail "the program did not end"
}
