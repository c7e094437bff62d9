#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game needs: `deps.sh play` what building
# and playing take, `deps.sh test` (the default) also the test, benchmark and
# packaging checks, `deps.sh deb` what building the Debian packages takes,
# `deps.sh clang` the clang stage's compiler and sanitizer runtime,
# `deps.sh clarity` the speech recogniser of the clarity
# check, `deps.sh web` the browser build's toolchain (with what playing
# needs, for the assets) and `deps.sh test-web` its test tools too. As root
# it runs apt-get itself; otherwise it prints the one line to run.
set -e
PLAY="build-essential cmake ninja-build pkg-config ccache
 libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
 libpugixml-dev nlohmann-json3-dev zlib1g-dev libfontconfig-dev libpng-dev
 espeak-ng lame libespeak-ng-dev libmp3lame-dev libebur128-dev fonts-noto-color-emoji fonts-dejavu-core fonts-dejavu-extra fonts-comic-neue fonts-freefont-ttf"
WEB="emscripten dpkg-dev"
DEB="debhelper dpkg-dev lintian"
TEST="libgtest-dev libgmock-dev libbenchmark-dev clang-format python3
 xvfb xauth libgl1-mesa-dri libx11-dev desktop-file-utils appstream $DEB"

case "${1:-test}" in
  play) PACKAGES="$PLAY" ;;
  test) PACKAGES="$PLAY $TEST" ;;
  deb) PACKAGES="$PLAY $DEB" ;;
  web) PACKAGES="$PLAY $WEB" ;;
  test-web) PACKAGES="$PLAY $WEB libgtest-dev chromium" ;;
  clang) PACKAGES="clang libclang-rt-dev" ;;
  clarity) PACKAGES="pocketsphinx pocketsphinx-en-us libpocketsphinx-dev" ;;
  *) echo "usage: deps.sh [play|test|deb|clang|clarity|web|test-web]" >&2; exit 2 ;;
esac

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
