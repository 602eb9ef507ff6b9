#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# Installs the build into a staging folder and checks what a package would
# carry: the three commands, the window program under its own file name
# behind its command, menu entries and icons at every size of the icon theme,
# and the software centre's metadata; desktop-file-validate and appstreamcli
# must accept them without a word.
# Usage: install_tree.sh <build folder> <staging folder>
set -euo pipefail
build=$1
root=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$root"
cmake --install "$build" --prefix "$root" >/dev/null
echo "ok: installed into $root"

# Nothing more and nothing less than this.
sizes=(16 22 24 32 48 64 128 256)
icons=(io.github.zarneko.Zarneko io.github.zarneko.ZarnekoCekilis)
expected=(bin/zarneko bin/zarneko-cekilis bin/zarneko-kart libexec/zarneko/Zarneko libexec/zarneko/zarneko-pdf.so
    "share/metainfo/${icons[0]}.metainfo.xml")
for icon in "${icons[@]}"; do
    expected+=("share/applications/$icon.desktop")
    for size in "${sizes[@]}"; do
        expected+=("share/icons/hicolor/${size}x$size/apps/$icon.png")
    done
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) ||
    fail "the installed files differ from the list above (< missing, > extra)"
echo "ok: ${#expected[@]} files, as listed"

# The error boxes are captioned with the program's file name: the command is
# a relative link to the program, which keeps the name Zarneko.
link=$(readlink "$root/bin/zarneko") || fail "bin/zarneko is no link"
[[ $link == ../libexec/zarneko/Zarneko ]] || fail "bin/zarneko leads to $link"
for command in zarneko zarneko-cekilis zarneko-kart; do
    [[ -x $root/bin/$command ]] || fail "bin/$command cannot be run"
done
"$root/bin/zarneko-kart" --version >/dev/null || fail "the installed zarneko-kart does not run"
echo "ok: commands; bin/zarneko -> $link"

# Width and height of a PNG file, from its header.
png_size() {
    local b
    read -ra b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}
for icon in "${icons[@]}"; do
    for size in "${sizes[@]}"; do
        file=$root/share/icons/hicolor/${size}x$size/apps/$icon.png
        [[ $(head -c 8 "$file" | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] || fail "$file is no PNG file"
        [[ $(png_size "$file") == "${size}x$size" ]] || fail "$file is $(png_size "$file")"
    done
done
echo "ok: icons at ${sizes[*]}"

for icon in "${icons[@]}"; do
    entry=$root/share/applications/$icon.desktop
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    [[ -z $report ]] || fail "desktop-file-validate: $report"
    command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [[ -x $root/bin/$command ]] || fail "$entry starts $command, which is not installed"
    grep -qx "Icon=$icon" "$entry" || fail "$entry shows another icon"
    grep -q '^Name\[tr\]=' "$entry" && grep -q '^Comment\[tr\]=' "$entry" || fail "$entry has no Turkish name or comment"
done
echo "ok: menu entries pass desktop-file-validate"

# --no-net: the screenshot's address is not fetched from here.
metainfo=$root/share/metainfo/${icons[0]}.metainfo.xml
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
report=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $report"
# Neither looks for the menu entries the metadata names.
launchables=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ $launchables == "${icons[0]}.desktop"$'\n'"${icons[1]}.desktop" ]] || fail "the metadata names $launchables"
echo "ok: metadata passes appstreamcli validate and validate-tree, names both menu entries"
