#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages tobbolo and tobbolo-data from a copy of the
# source tree (what git tracks, as it is on disk; every file outside a git
# checkout) with `dpkg-buildpackage -us -uc -b`, offline, into OUT (default
# build/deb), then runs lintian on them when it is installed: any error or
# warning fails. JOBS sets the build's parallelism.
#   scripts/deb.sh [OUT]
set -e
source=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$source/build/deb}" && cd "${1:-$source/build/deb}" && pwd)
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
tree="$out/tobbolo-$version"

rm -rf "$tree" "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
mkdir -p "$tree"
if git -C "$source" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  git -C "$source" ls-files -z | (cd "$source" && xargs -0 tar cf - --no-recursion) | tar xf - -C "$tree"
else
  (cd "$source" && tar cf - --exclude='./build*' --exclude=./web-cache .) | tar xf - -C "$tree"
fi

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}" dpkg-buildpackage -us -uc -b) > "$out/build.log" 2>&1 || {
  tail -40 "$out/build.log" >&2
  echo "deb: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
rm -rf "$tree"
ls "$out"/*.deb
if command -v lintian > /dev/null; then
  # Tags at info level and below are shown, not counted.
  lintian --fail-on error,warning "$out"/*.changes
  echo "deb: lintian found no error and no warning"
else
  echo "deb: lintian is not installed (scripts/deps.sh test installs it); the packages are not checked"
fi
