#!/usr/bin/env bash
# Builds the picture library and its tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them, with the shell test (failing
# clicks must leave no leak behind), then runs each fuzz target for a short
# while on the checked-in seeds, so that a regression in the picture readers
# shows on the next push. One clang build in build-sanitize/ serves both: the
# fuzz targets need clang, and the tests run as well under it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh tests

CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARNEKO_SANITIZE=ON -DZARNEKO_FUZZ=ON -DZARNEKO_BENCH=OFF > /dev/null
cmake --build build-sanitize --target tst_picture_loader tst_metafile tst_shell fuzz_bitmap fuzz_icon fuzz_metafile
ctest --test-dir build-sanitize -R '^tst_(picture_loader|metafile|shell)$' --output-on-failure

seconds=${ZARNEKO_FUZZ_SECONDS:-20}
findings=$PWD/build-sanitize/findings
mkdir -p "$findings"
for target in bitmap icon metafile; do
  # The fuzzer adds what it finds to its corpus folder: a copy keeps the seeds as checked in.
  corpus=$(mktemp -d)
  log=$(mktemp)
  cp tests/picture/fuzz/seeds/"$target"/* "$corpus"/
  echo "fuzz_$target: $seconds s from $(find "$corpus" -type f | wc -l) seeds"
  if ! LSAN_OPTIONS="suppressions=$PWD/tests/picture/fuzz/lsan.supp" \
    build-sanitize/tests/picture/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1536 \
    -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" > "$log" 2>&1; then
    cat "$log"
    echo "fuzz_$target found a fault; the input that shows it is in $findings" >&2
    exit 1
  fi
  grep -E '^(Done|stat::(number_of_executed_units|peak_rss_mb))' "$log" || true
  rm -rf "$corpus" "$log"
done
