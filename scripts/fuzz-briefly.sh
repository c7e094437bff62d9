#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each libFuzzer target of a fuzz build (make test-clang) for a few
# seconds on its seed folder, with its dictionary where it has one. Fails on
# the first crash; the input that crashed is left in the build folder.
# Usage: fuzz-briefly.sh BUILD SECONDS
set -e
build=$(cd "$1" && pwd)
seconds=${2:-15}
source=$(cd "$(dirname "$0")/.." && pwd)
run() {  # target seed-folder [dictionary]
  corpus="$build/fuzz-corpus/$1"
  mkdir -p "$corpus"
  dict=""
  [ -n "$3" ] && dict="-dict=$source/fuzz/$3"
  log="$build/fuzz-$1.log"
  if ! (cd "$build" && "./fuzz/$1" -max_total_time="$seconds" $dict "$corpus" "$source/tests/fixtures/$2") >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $1 failed (its log: $log)"
    exit 1
  fi
  echo "fuzz: $1 for $seconds s: $(grep -c . "$log") lines of log, no crash"
}
run fuzz_particle_plist particles
run fuzz_bmfont text
run fuzz_skeleton_json skeleton skeleton_json.dict
run fuzz_atlas skeleton atlas.dict
