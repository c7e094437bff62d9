#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's tests (`make test-web`): the engine and game tests
# compiled to WebAssembly and run under node on the machine's files, then
# the page itself in headless Chromium (tests/web/smoke.mjs).
#
#   test-web.sh NATIVE-BUILD WEB-BUILD
set -e
NATIVE=$(cd "$1" && pwd)
WEB=$(cd "$2" && pwd)
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
# Node's own fetch would take the loader's file paths for web addresses.
NODE="node --no-experimental-fetch"

# What a page cannot do, left out: the SDL audio tests (and the mix through
# the SDL back end) want a sound device,
# the URL launch wants a window to open one in, the font tests ask the
# system's fonts (a page has none; a bold label is also wider here, SDL_ttf
# being built without HarfBuzz), the banded copies of large pictures need
# libpng, which the page decodes without, and the tests of the player's
# command line, the parents' set-up, packaging and installing run the
# player itself or other programs.
ENGINE_SKIPPED="UrlLaunch.*:SdlAudioTest.*:SdlAudioBuffer.*:FontFallback.*:LabelTest.FontNamesAlwaysFindAFont:LabelTest.BoldAddsInkNotWidth:BandedCopyTest.*"
GAME_SKIPPED="Installed.*:LonePlayer.*:Packaging.*:PlayerCommandLine.*:PlayerWindow.*:ScriptedRun.*:ParentsSetUp.*:\
LanguageChoice.UnknownLanguageIsRefusedWithTheListAndStatusTwo"

# One at a time: temporary names made from the process id would collide,
# every process having the same id under node.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
$NODE "$WEB/tests/engine_tests.js" --gtest_brief=1 --gtest_filter="-$ENGINE_SKIPPED"
$NODE "$WEB/tests/game_tests.js" --gtest_brief=1 --gtest_filter="-$GAME_SKIPPED"

# The native player's pictures of the moments the smoke test looks at.
mkdir -p "$WEB/smoke/reference"
(cd "$WEB/smoke/reference" && "$NATIVE/tobbolo" --headless --seed 1 --settings "$work/settings" \
  --script "$SOURCE/tests/web/reference.txt")
node "$SOURCE/tests/web/smoke.mjs" "$WEB/web" "$WEB/smoke/reference" "$WEB/smoke" chromium
