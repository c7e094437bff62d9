// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/activities/alphabet_words/AlphabetWordList.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "game/app/ScreenFit.h"

using engine::Vec2;

namespace {
// Rows of the slot table (143 slots in all: the sum of the letter counts).
constexpr Vec2 W1[] = {{219, 125}, {391, 127}, {553, 127}, {695, 127}, {831, 120}};
constexpr Vec2 W2[] = {{251, 114}, {442, 114}, {640, 114}, {827, 114}};
constexpr Vec2 W3[] = {{333, 127}, {515, 128}, {694, 128}};
constexpr Vec2 W4[] = {{134, 134}, {287, 134}, {447, 132}, {612, 132}, {774, 132}, {909, 141}};
constexpr Vec2 W5[] = {{117, 135}, {225, 135}, {350, 135}, {470, 136}, {566, 137}, {666, 135}, {783, 137}, {909, 132}};
constexpr Vec2 W6[] = {{259, 144}, {402, 145}, {568, 148}, {740, 143}};
constexpr Vec2 W7[] = {{272, 132}, {428, 134}, {587, 135}, {780, 134}};
// HIPPOPOTAMUS in two rows of six, so its twelve tiles are as large as a
// fingertip instead of squeezed into one row across the page.
constexpr Vec2 W8[] = {{200, 110}, {325, 110}, {450, 110}, {575, 110}, {700, 110}, {825, 110},
                       {200, 15},  {325, 15},  {450, 15},  {575, 15},  {700, 15},  {825, 15}};
constexpr Vec2 W9[] = {{85, 140}, {180, 140}, {284, 140}, {447, 139}, {563, 138}, {665, 137}, {765, 138}, {897, 137}};
constexpr Vec2 W10[] = {{121, 133}, {268, 132}, {416, 129}, {569, 129}, {719, 134}, {870, 132}};
constexpr Vec2 W11[] = {{298, 153}, {437, 152}, {607, 153}, {775, 154}};
constexpr Vec2 W12[] = {{267, 156}, {432, 157}, {618, 158}, {794, 157}};
constexpr Vec2 W13[] = {{234, 130}, {402, 128}, {561, 130}, {711, 130}, {839, 129}};
constexpr Vec2 W14[] = {{314, 149}, {468, 149}, {620, 148}, {769, 149}};
constexpr Vec2 W15[] = {{182, 129}, {321, 129}, {447, 128}, {589, 129}, {726, 126}, {864, 129}};
constexpr Vec2 W16[] = {{393, 126}, {500, 126}, {626, 126}};
constexpr Vec2 W17[] = {{251, 131}, {405, 132}, {540, 130}, {660, 131}, {797, 132}};
constexpr Vec2 W18[] = {{125, 128}, {240, 128}, {370, 124}, {509, 123}, {638, 124}, {760, 129}, {891, 130}};
constexpr Vec2 W19[] = {{268, 120}, {421, 120}, {574, 118}, {699, 120}, {816, 117}};
constexpr Vec2 W20[] = {{209, 128}, {331, 129}, {475, 128}, {622, 127}, {734, 126}, {859, 129}};
constexpr Vec2 W21[] = {{105, 121}, {240, 120}, {373, 121}, {484, 121}, {590, 120}, {705, 119}, {809, 119}, {914, 120}};
constexpr Vec2 W22[] = {{207, 115}, {328, 113}, {449, 114}, {593, 116}, {694, 115}, {823, 114}};
constexpr Vec2 W23[] = {{217, 142}, {411, 138}, {565, 139}, {715, 137}, {845, 142}};
constexpr Vec2 W24[] = {{210, 130}, {366, 130}, {510, 131}, {670, 125}, {821, 126}};
constexpr Vec2 W25[] = {{234, 145}, {365, 148}, {515, 145}, {666, 145}, {816, 148}};
constexpr Vec2 W26[] = {{210, 142}, {370, 142}, {529, 142}, {688, 142}, {845, 143}};

// Word w is found at index w - 1. Each span takes its length from its row, and that length decides
// how many codes are read and how many tiles, shadows and hit zones are built: 3 for W16, 12 for
// W8. Adding or removing a point therefore also calls for matching letter pictures.
const std::span<const Vec2> Slots[AlphabetWordCount] = {W1,  W2,  W3,  W4,  W5,  W6,  W7,  W8,  W9,
                                                        W10, W11, W12, W13, W14, W15, W16, W17, W18,
                                                        W19, W20, W21, W22, W23, W24, W25, W26};

// x and y are design units scaled to the screen; dy is added afterwards in points and is not
// scaled.
struct Scatter {
    float x, y, dy;
};
// scatterTiles moves at most 3 tiles of word 8 and at most all the letters of another word, whose
// longest rows have 8. With these rows, two tiles of a page never share a place.
constexpr Scatter ScatterTable[ScatterPlaces] = {{180, 650, 0}, {146, 419, 30}, {304, 325, 60}, {766, 325, 60},
                                                 {850, 650, 0}, {873, 430, 30}, {485, 660, 0},  {491, 275, 60}};

using E = AlphabetEntrance;
// Entries run left to right, three to a line, in word order, so word 23 is the second entry of the
// eighth line. For Bounce rows only the end place counts: enterCharacter plays "Idle" and moves
// for a fixed 0.7 seconds.
constexpr AlphabetEntrance Entrances[AlphabetWordCount] = {
    {E::Bounce, "", 0, {528, 310}},   {E::Walk, "Flying", 2, {752, 324}},     {E::Walk, "Walk", 3, {512, 324}},
    {E::Bounce, "", 0, {528, 310}},   {E::Bounce, "", 0, {528, 310}},         {E::Walk, "Idle_Left", 1.5f, {528, 310}},
    {E::Walk, "Walk", 3, {528, 250}}, {E::Bounce, "", 0, {570, 315}},         {E::Bounce, "", 0, {500, 249}},
    {E::Bounce, "", 0, {572, 285}},   {E::Bounce, "", 0, {520, 250}},         {E::Bounce, "", 0, {519, 266}},
    {E::Walk, "Walk", 2, {521, 278}}, {E::Bounce, "", 0, {622, 282}},         {E::Bounce, "", 0, {545, 300}},
    {E::Walk, "Walk", 2, {528, 310}}, {E::Bounce, "", 0, {521, 249}},         {E::Bounce, "", 0, {528, 310}},
    {E::Bounce, "", 0, {451, 372}},   {E::Bounce, "", 0, {528, 310}},         {E::Bounce, "", 0, {539, 72}},
    {E::Bounce, "", 0, {531, 233}},   {E::Swim, "Idle_EB", 0.7f, {528, 310}}, {E::Walk, "Walking", 2, {528, 310}},
    {E::Bounce, "", 0, {333, 250}},   {E::Walk, "Walking", 2, {528, 270}},
};

// Keeps the index w - 1 within the 26 rows: 0 becomes 1 and 30 becomes 26.
int clampWord(int w) { return w < 1 ? 1 : w > AlphabetWordCount ? AlphabetWordCount : w; }
}  // namespace

std::span<const Vec2> AlphabetSlots(int w) { return Slots[clampWord(w) - 1]; }

// i is not checked, so it must be below the word's slot count. The 60 and 40 are added after
// scaling. AlphabetWords::init lowers the whole layer by 60 points, which cancels the 60 here and
// leaves the tile 40 above its slot on screen. At scale 1, tile 0 of word 1 gets y = 125 + 60 + 40
// = 225 in the layer, and tile 0 of word 8 gets 110 + 120 + 40 = 270.
Vec2 AlphabetTilePlace(int w, int i) {
    const Vec2 slot = AlphabetSlots(w)[i];
    // Word 8's row is lifted by the fit-scaled 60 cut to whole points.
    const float lift = w == 8 ? std::floor(60 * POSY()) + 60 : 60;
    return Vec2(POSX() * slot.x, POSY() * slot.y + lift + 40);
}

// The remainder makes place 8 the same as place 0; j must not be negative. At scale 1, j = 1 gives
// (146, 419 + 30), that is (146, 449).
Vec2 AlphabetScatterPlace(int j) {
    const Scatter& s = ScatterTable[j % ScatterPlaces];
    return Vec2(POSX() * s.x, POSY() * s.y + s.dy);
}

const AlphabetEntrance& AlphabetEntranceOf(int w) { return Entrances[clampWord(w) - 1]; }

// Hands back an entry whatever the list holds, so the page can be built with defaults for what is
// absent. The key uses w as given, while the number of codes follows the clamped word.
AlphabetWordEntry ReadAlphabetWord(int w, const std::string& file) {
    const engine::Value list = engine::loadPlist(file);
    const engine::Value& word = list["word_" + std::to_string(w)];
    AlphabetWordEntry entry;
    entry.name = word.getString("Name");
    // The skeleton's files are read from the name: it must stay inside the asset folders.
    if (!entry.name.empty() && !engine::FileUtils::isAssetName(entry.name)) {
        engine::logWarn("%s: word_%d: Name '%s' leaves the asset folders; the page has no character", file.c_str(), w,
                        entry.name.c_str());
        entry.name.clear();
    }
    const engine::Value& taps = word["TapCount"];
    // A value that is not a number counts as 0 instead of being converted. Zero and negative
    // counts both end as 0 below, which tapCharacter checks before it divides by the count.
    entry.tapCount = taps.isNumber() ? int(taps.asInt()) : 0;
    if (entry.tapCount <= 0) {
        engine::logError("%s: word_%d has no usable TapCount; its character has no tap animation", file.c_str(), w);
        entry.tapCount = 0;
    }
    entry.idleMode = int(word.getInt("Idle_Animation"));
    engine::logDebug("Idle VAlue %d", entry.idleMode);
    const engine::Value& ascii = word["Ascii"];
    // The keys in the list count from 1 while codes counts from 0, so key "1" fills codes[0]. One
    // code is pushed for each slot even if its key is absent, because buildLetters indexes codes
    // by slot without a check.
    for (size_t i = 1; i <= AlphabetSlots(w).size(); ++i) {
        entry.codes.push_back(int(ascii.getInt(std::to_string(i))));
        engine::logDebug("Ascii VAlue %d", entry.codes.back());
    }
    entry.scaleX = float(word.getDouble("scale_X", 1.0));
    entry.scaleY = float(word.getDouble("scale_Y", 1.0));
    entry.posX = float(word.getDouble("pos_X"));
    entry.posY = float(word.getDouble("pos_Y"));
    engine::logDebug("Scal X=%f , Scal Y=%f", entry.scaleX, entry.scaleY);
    return entry;
}
