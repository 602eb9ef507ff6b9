#!/usr/bin/env bash
# Installs the Debian packages that building and running the programs need;
# with "tests", also the tools the tests use; with "package", what building
# the Debian package needs. Does nothing when they are already there.
# Usage: setup.sh [tests] [package]
set -euo pipefail

# Building and running: compiler and libraries (Qt SQL's development files
# come with qt6-base-dev, its SQLite driver for the register of printed cards
# is a package of its own; fontconfig's, to hand it the window's fonts
# before Qt starts; Qt's HTTP server, WebSocket and QR code libraries
# for the players' page), the fonts the window and the sheet are designed
# with, Qt's Turkish texts for the standard dialogs, the Turkish voice and the
# player that read the caller's calls aloud.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6sql6-sqlite
  qt6-httpserver-dev qt6-websockets-dev libqrencode-dev
  libpoppler-qt6-dev libcups2-dev libfontconfig-dev
  libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-wine
  qt6-translations-l10n
  espeak-ng sox
)

# Testing: virtual screens and the means to press buttons and read pixels,
# monitors on a virtual screen (xrandr) and a window manager that knows them,
# a private printing service and PDF rendering, the fuzzing compiler with the
# symbolizer that names the lines of a sanitizer's report, the checkers of
# the installed menu entries and metadata, the code formatter, the measure of
# a program's peak memory for the start-up benchmark, a browser without a
# screen for the players' page and a QR code reader.
test_packages=(
  xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils imagemagick evilwm openbox
  chromium zbar-tools
  cups cups-client cups-bsd poppler-utils
  clang libclang-rt-14-dev llvm
  desktop-file-utils appstream
  clang-format
  time
)

# The Debian package: dpkg-shlibdeps finds the libraries the programs link,
# among the files that `file` tells to be programs.
package_packages=(dpkg-dev file)

for word in "$@"; do
  case $word in
  tests) packages+=("${test_packages[@]}") ;;
  package) packages+=("${package_packages[@]}") ;;
  *)
    echo "usage: setup.sh [tests] [package]" >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
