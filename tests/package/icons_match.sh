#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# The checked-in icons are what the drawing tool makes: the same files, and in
# each the same pixels. A channel may differ by one step at an edge's
# anti-aliasing, where Qt's blending rounds differently on different
# processors.
# Usage: icons_match.sh <make_program_icons> <output folder> <checked-in folder>
set -euo pipefail
tool=$1
made=$2
kept=$3

rm -rf "$made"
"$tool" "$made"
diff <(cd "$made" && find . -type f | sort) <(cd "$kept" && find . -type f | sort)
status=0
while IFS= read -r file; do
    # -fuzz 1% lets a channel differ by up to 2 of 255.
    if ! differing=$(compare -metric AE -fuzz 1% "$made/$file" "$kept/$file" null: 2>&1) || [ "$differing" != 0 ]; then
        echo "FAIL: $file: $differing pixels differ" >&2
        status=1
    fi
done < <(cd "$made" && find . -type f -name '*.png' | sort)
exit $status
