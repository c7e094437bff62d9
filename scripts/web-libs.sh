#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libraries the game links for the browser (zlib, freetype,
# pugixml, SDL2, SDL2_image, SDL2_mixer, SDL2_ttf; nlohmann-json's headers
# are copied) as static WebAssembly
# libraries, from Debian's own source packages, with Debian's emscripten.
#
#   web-libs.sh CACHE    sources in CACHE/src, libraries and headers in CACHE/prefix
#
# The sources come through `apt-get source` with a private sources list and
# state folder under CACHE (deb-src twins of the machine's own deb entries),
# so the system's apt configuration is never touched. Each library is built
# once; delete CACHE to start afresh.
set -e
CACHE=$(mkdir -p "$1" && cd "$1" && pwd)
PREFIX="$CACHE/prefix"
SRC="$CACHE/src"
JOBS=${JOBS:-$(nproc)}
mkdir -p "$PREFIX" "$SRC"

# Debian's emcc runs its tools under Debian's node modules even when another
# node comes first on PATH. (Its cache of system libraries is frozen:
# there is no EM_CACHE to move.)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# --- sources --------------------------------------------------------------
APT="$CACHE/apt"
apt_private() {
  apt-get -q -o Dir::Etc::SourceList="$APT/sources.list" -o Dir::Etc::SourceParts="$APT/sources.list.d" \
    -o Dir::State="$APT/state" -o Dir::Cache="$APT/cache" -o Dir::State::status=/var/lib/dpkg/status \
    -o Debug::NoLocking=1 "$@"
}
fetch_sources() {
  [ -f "$APT/updated" ] && return 0
  mkdir -p "$APT/sources.list.d" "$APT/state/lists/partial" "$APT/cache/archives/partial"
  : > "$APT/sources.list"
  # One-line entries, then deb822 files: each deb entry gets a deb-src twin.
  # Security archives are left out: mirrors of them may list sources they
  # do not serve, and the release's own version builds the same libraries.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -v security "$f" | sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' >> "$APT/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && awk -v RS= -v ORS='\n\n' '!/security/' "$f" | sed 's/^Types:.*/Types: deb-src/' \
      > "$APT/sources.list.d/$(basename "$f")"
  done
  apt_private update
  touch "$APT/updated"
}
# source NAME: unpacks Debian's source package NAME under SRC; prints its folder.
source_dir() {
  dir=$(find "$SRC" -mindepth 1 -maxdepth 1 -type d -name "$2*" | head -n 1)
  if [ -z "$dir" ]; then
    fetch_sources >&2
    (cd "$SRC" && apt_private source "$1") >&2
    dir=$(find "$SRC" -mindepth 1 -maxdepth 1 -type d -name "$2*" | head -n 1)
  fi
  [ -n "$dir" ] || { echo "web-libs: no source for $1" >&2; exit 1; }
  echo "$dir"
}

# --- builds ---------------------------------------------------------------
done_mark() { [ -f "$PREFIX/.built-$1" ]; }
mark_done() { touch "$PREFIX/.built-$1"; }

cmake_lib() {  # cmake_lib NAME SOURCE-FOLDER OPTIONS...
  name=$1 dir=$2
  shift 2
  rm -rf "$CACHE/build/$name"
  emcmake cmake -S "$dir" -B "$CACHE/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$CACHE/build/$name" -j "$JOBS"
  cmake --install "$CACHE/build/$name"
  mark_done "$name"
}

if ! done_mark zlib; then
  # zlib's CMake wants a Windows resource file Debian leaves out: its configure.
  dir=$(source_dir zlib zlib-)
  (cd "$dir" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$PREFIX" && emmake make -j "$JOBS" libz.a \
    && emmake make install)
  mark_done zlib
fi

done_mark freetype || cmake_lib freetype "$(source_dir freetype freetype-)" \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

done_mark pugixml || cmake_lib pugixml "$(source_dir pugixml pugixml-)" -DPUGIXML_BUILD_TESTS=OFF

done_mark sdl2 || cmake_lib sdl2 "$(source_dir libsdl2 libsdl2-2)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

done_mark sdl2-image || cmake_lib sdl2-image "$(source_dir libsdl2-image libsdl2-image-)" \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

done_mark sdl2-mixer || cmake_lib sdl2-mixer "$(source_dir libsdl2-mixer libsdl2-mixer-)" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_CMD=OFF

done_mark sdl2-ttf || cmake_lib sdl2-ttf "$(source_dir libsdl2-ttf libsdl2-ttf-)" \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# nlohmann-json is header-only: the desktop package's headers serve, in a
# folder of their own.
mkdir -p "$PREFIX/json/include"
cp -r /usr/include/nlohmann "$PREFIX/json/include/"
echo "web-libs: libraries in $PREFIX"
