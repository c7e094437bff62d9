#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ source is laid out as .clang-format says; with --fix
# rewrites the ones that are not. Exit status 1 when a file needs it.
set -e
cd "$(dirname "$0")/.."
files=$(find engine game tests tools bench fuzz -name '*.cpp' -o -name '*.h' | sort)
if [ "$1" = "--fix" ]; then
  clang-format -i $files
else
  clang-format --dry-run --Werror $files
fi
