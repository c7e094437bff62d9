#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The activities' contact sheets: the activity tests that take frames (at the
# start, mid-move, at the completion ...) are run at each screen size with
# each renderer, their frames kept, and each set laid out on one picture:
# BUILD/contact/activities-RENDERER-WxH.png. OpenGL needs a display: without
# one it runs under xvfb-run; where that is missing too, the OpenGL sheets
# are left out and the line says so. The skeletons' sheet comes last:
# BUILD/contact/skeletons.png.
#
#   scripts/contact-sheet.sh [BUILD] [JOBS] [RENDERERS]
set -e
BUILD=${1:-build}
JOBS=${2:-$(nproc)}
RENDERERS=${3:-software opengl}
SIZES="1024x768 1280x720 1920x1080 768x1024"
# The tests whose frames make the sheets, as gtest filters.
TESTS="Alphabet.Frames*:Alphabet.ThePageFrame*
AllAnimals.Frames*
BodyPartNames.Frames*
DishPairs.EightPairsFinish*
P7Food.SetUpForTheFox*:P7Food.ANeededFood*:P7Food.TheFinishedBread*
*JigsawBoth.ARightDropFits*:*JigsawBoth.FourRoundsOfThree*
FindTheObjects.Frames*
*MemoryBoth.ARightPairStaysOpen*:*MemoryBoth.TheWholeWall*
FindTheShape.Frames*
Instruments.Frames*
View1.Frames*
PicturesToShadows.Frames*
Level9.SetUpShows*:Level9.ARightDropFits*:Level9.EightFittedTools*
*matchingViewQuestion.TheLastPair*
WordsToShapes.Frames*
Registry/EveryActivityLayout.*"

TESTER="$BUILD/tests/game_tests"
SHEET="$BUILD/tools/contact_sheet/contact_sheet"
OUT="$BUILD/contact"
mkdir -p "$OUT"

# A filter that names no test any more is a gap in the sheet: said, not hidden.
for filter in $TESTS; do
  "$TESTER" --gtest_list_tests --gtest_filter="$filter" | grep -q '^  ' ||
    echo "contact-sheet: no test matches $filter; its frames are missing" >&2
done

# One renderer at one size: the frames, then the sheet.
sheet() {
  renderer=$1 size=$2
  frames="$OUT/frames/$renderer-$size"
  rm -rf "$frames"
  mkdir -p "$frames"
  echo "$TESTS" | TOBBOLO_TEST_WINDOW=$size TOBBOLO_TEST_RENDERER=$renderer TOBBOLO_FRAMES_DIR=$frames \
    xargs -P "$JOBS" -I FILTER "$TESTER" --gtest_filter=FILTER --gtest_brief=1 > "$frames.log" 2>&1 ||
    echo "contact-sheet: $renderer $size: a test failed (see $frames.log); the sheet shows what was taken" >&2
  "$SHEET" --frames "$frames" --title "$renderer $size" --out "$OUT/activities-$renderer-$size.png"
}

for renderer in $RENDERERS; do
  if [ "$renderer" = opengl ] && [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    if command -v xvfb-run > /dev/null; then
      xvfb-run -a -s "-screen 0 2048x2048x24" "$0" "$BUILD" "$JOBS" opengl
    else
      echo "contact-sheet: no display and no xvfb-run: the OpenGL sheets are left out" >&2
    fi
    continue
  fi
  for size in $SIZES; do sheet "$renderer" "$size"; done
done

# Every skeleton, every animation at its start, middle and end.
cmake --build "$BUILD" --target contact_skeletons
