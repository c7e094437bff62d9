// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 13 through the harness: tiles dragged back onto their shadows,
// wrong drops, the whole word, the jiggle, the character's tap, the arrows
// with their wrap, and a word table with a bad tap count.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/activities/alphabet_words/AlphabetWords.h"
#include "game/app/Globals.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"
#include "tests/game/MenuHelpers.h"

using engine::Vec2;

namespace {
const std::vector<std::string> WrongSounds = {"wrong tap.mp3", "wrong tap 2.mp3"};

struct InAlphabet : InActivity {
    AlphabetWords* p = nullptr;

    explicit InAlphabet(uint64_t seed = 1) : InActivity(13, seed) { p = h.layer<AlphabetWords>(); }

    Vec2 world(Vec2 layerPoint) const { return p->convertToWorldSpace(layerPoint); }
    bool settled() const {
        for (int i = 0; i < p->letterCount(); ++i)
            if (p->tile(i)->getNumberOfRunningActions() > 0) return false;
        return p->character()->getNumberOfRunningActions() == 0;
    }
    void waitSettled() {
        ASSERT_TRUE(waitUntil([this] { return settled(); }, 5));
    }
    // The j-th tile sent away.
    int loose(int j = 0) const { return p->scattered(j); }
    // A finger on the tile, moved a frame a step to `to` (layer space), and
    // lifted there unless asked to hold.
    void dragTile(int i, Vec2 to, bool lift = true, int steps = 8) {
        holdFingerTo(world(p->tile(i)->getPosition()), world(to), steps);
        if (lift) h.touchUp(world(to));
    }
    // Opens another page in place of this one.
    void reopen() {
        showScene(h, AlphabetWords::scene());
        p = h.layer<AlphabetWords>();
    }
    // Taps an arrow and waits for the next page's layer.
    void turn(engine::Sprite* arrow) {
        h.tap(harness::Harness::centreOf(*arrow));
        AlphabetWords* old = p;
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* now = h.layer<AlphabetWords>();
                return now && now != old;
            },
            2));
        p = h.layer<AlphabetWords>();
    }
    void placeAll() {
        for (int j = 0; j < p->displacedCount(); ++j)
            if (p->tile(loose(j))->getOpacity() == 253) dragTile(loose(j), p->shadow(loose(j))->getPosition());
    }
};
}  // namespace

TEST(Alphabet, TheLevelScreenOpensWordOneWithTheIntroductionOnce) {
    InAlphabet s;
    ASSERT_NE(s.p, nullptr);
    EXPECT_EQ(s.p->word(), 1);
    EXPECT_EQ(s.p->entry().name, "Alphabet_Apple");
    EXPECT_EQ(s.p->letterCount(), 5);
    s.h.advance(0.55);
    EXPECT_EQ(s.h.countEffect("LETS LEARN ALPHABETS AND NEW WORDS.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("FullName_Vocal_1.mp3"), 0u);
    s.h.advance(3.0);
    EXPECT_EQ(s.h.countEffect("FullName_Vocal_1.mp3"), 1u);
    EXPECT_TRUE(p3_alphabets_Vocl);

    // Tiles that jumped out are loose at their scatter places, their shadows
    // targets; the others stand on their shadows.
    const int d = s.p->displacedCount();
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 5);
    for (int i = 0; i < 5; ++i) {
        bool out = false;
        for (int j = 0; j < d; ++j) out |= s.loose(j) == i;
        EXPECT_EQ(s.p->tile(i)->getOpacity(), out ? 253 : 255) << i;
        EXPECT_EQ(s.p->shadow(i)->getOpacity(), out ? 250 : 255) << i;
        EXPECT_EQ(s.p->tile(i)->getTag(), s.p->shadow(i)->getTag());
        if (!out) {
            EXPECT_EQ(s.p->tile(i)->getPosition(), s.p->shadow(i)->getPosition());
        }
    }
    EXPECT_EQ(s.p->tile(0)->getTag(), 'A');
    EXPECT_NE(s.p->tile(s.loose(0))->getPosition(), s.p->shadow(s.loose(0))->getPosition());

    // The next page opens with the word's name only.
    s.turn(s.p->nextButton());
    s.h.advance(1.1);
    EXPECT_EQ(s.h.countEffect("FullName_Vocal_2.mp3"), 1u);
    EXPECT_EQ(s.h.countEffect("LETS LEARN ALPHABETS AND NEW WORDS.mp3"), 1u);
}

TEST(Alphabet, ATileCannotBeTakenWhileItFliesOut) {
    InAlphabet s;
    s.h.advance(0.8);
    const int i = s.loose();
    s.h.touchDown(harness::Harness::centreOf(*s.p->tile(i)));
    EXPECT_EQ(s.p->selectedTile(), -1);
    s.h.touchUp(harness::Harness::centreOf(*s.p->tile(i)));
}

TEST(Alphabet, AWrongDropGoesBackWithAWrongSoundNowAndThen) {
    InAlphabet s;
    s.waitSettled();
    const int i = s.loose();
    const Vec2 home = s.p->tile(i)->getPosition();

    // A touch that never moved: back at once, silently.
    s.h.clearAudioLog();
    s.h.tap(s.world(home));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    EXPECT_EQ(CountPlayed(s.h, WrongSounds), 0u);
    EXPECT_EQ(s.p->tile(i)->getPosition(), home);

    // Drops in the open, and held over the shadow of another letter: no
    // snap, straight back; about half of them are answered.
    int answered = 0;
    for (int round = 0; round < 12; ++round) {
        s.h.clearAudioLog();
        s.dragTile(i, Vec2(512, 420), false);
        EXPECT_EQ(s.p->selectedTile(), i);
        EXPECT_FALSE(s.p->nextButton()->isVisible());
        EXPECT_FALSE(s.p->panel()->HomeButton->isVisible());
        s.h.touchUp(s.world(Vec2(512, 420)));
        EXPECT_EQ(s.p->tile(i)->getPosition(), home);
        EXPECT_TRUE(s.p->nextButton()->isVisible());
        answered += int(CountPlayed(s.h, WrongSounds));
        EXPECT_LE(CountPlayed(s.h, WrongSounds), 1u);
    }
    EXPECT_GT(answered, 1);
    EXPECT_LT(answered, 12);
    for (int k = 0; k < s.p->letterCount(); ++k) {
        if (s.p->shadow(k)->getTag() == s.p->tile(i)->getTag()) continue;
        s.dragTile(i, s.p->shadow(k)->getPosition());
        EXPECT_EQ(s.p->tile(i)->getPosition(), home) << "over shadow " << k;
        EXPECT_EQ(s.p->placedCount(), 0);
    }
}

TEST(Alphabet, ATileSnapsOnItsShadowBeforeTheFingerLiftsAndTheWholeWordCheers) {
    InAlphabet s(7);
    s.waitSettled();
    const int d = s.p->displacedCount();
    for (int j = 0; j < d; ++j) {
        const int i = s.loose(j);
        s.h.clearAudioLog();
        s.dragTile(i, s.p->shadow(i)->getPosition(), false);
        EXPECT_EQ(s.h.countEffect(std::string("1") + char(s.p->tile(i)->getTag()) + ".mp3"), 1u);
        EXPECT_EQ(s.p->selectedTile(), -1) << "snapped while moving";
        EXPECT_EQ(s.p->tile(i)->getPosition(), s.p->shadow(i)->getPosition());
        EXPECT_EQ(s.p->tile(i)->getOpacity(), 243);
        EXPECT_EQ(s.p->tile(i)->getLocalZOrder(), 15);
        EXPECT_FALSE(s.p->shadow(i)->isVisible());
        s.h.touchUp(s.world(s.p->shadow(i)->getPosition()));
        EXPECT_EQ(s.p->tile(i)->getPosition(), s.p->shadow(i)->getPosition()) << "stays when lifted";
        EXPECT_EQ(CountPlayed(s.h, WrongSounds), 0u);
        s.h.advance(0.1);
        // The last snap's small burst gives way to the whole word's.
        EXPECT_EQ(s.h.countEffect("particle 1.mp3"), j < d - 1 ? 1u : 0u);
        EXPECT_EQ(s.p->wordWhole(), j == d - 1);
    }
    EXPECT_EQ(s.h.countEffect("cheer.mp3"), 1u);
    s.h.advance(0.5);
    EXPECT_EQ(s.h.countEffect("particle.mp3"), 1u);

    // A snapped tile cannot be taken again.
    s.h.touchDown(s.world(s.p->tile(s.loose())->getPosition()));
    EXPECT_EQ(s.p->selectedTile(), -1);
    s.h.touchUp(s.world(s.p->tile(s.loose())->getPosition()));
}

TEST(Alphabet, TwoTilesOfOneLetterFitEitherShadow) {
    // APPLE: find a page where both P tiles jumped out, then put the second
    // P onto the first P's shadow.
    for (uint64_t seed = 1; seed < 60; ++seed) {
        InAlphabet s(seed);
        int ps[2], n = 0;
        for (int j = 0; j < s.p->displacedCount(); ++j)
            if (s.p->tile(s.loose(j))->getTag() == 'P' && n < 2) ps[n++] = s.loose(j);
        if (n < 2) continue;
        s.waitSettled();
        s.dragTile(ps[1], s.p->shadow(ps[0])->getPosition());
        EXPECT_EQ(s.p->tile(ps[1])->getPosition(), s.p->shadow(ps[0])->getPosition());
        EXPECT_FALSE(s.p->shadow(ps[0])->isVisible());
        EXPECT_EQ(s.p->tile(ps[1])->getLocalZOrder(), 15);
        s.dragTile(ps[0], s.p->shadow(ps[1])->getPosition());
        EXPECT_EQ(s.p->tile(ps[0])->getPosition(), s.p->shadow(ps[1])->getPosition());
        EXPECT_EQ(s.p->placedCount(), 2);
        return;
    }
    FAIL() << "no seed scattered both P tiles";
}

TEST(Alphabet, AWholeWordJigglesOnATapAndSaysItsName) {
    InAlphabet s;
    s.waitSettled();
    s.h.tap(s.world(s.p->shadow(0)->getPosition()));
    EXPECT_EQ(s.h.countEffect("Simple_Name_Vocal_1.mp3"), 0u) << "not before the word is whole";
    s.placeAll();
    ASSERT_TRUE(s.p->wordWhole());
    s.h.advance(0.6);
    s.h.clearAudioLog();
    s.h.tap(s.world(s.p->shadow(2)->getPosition()));
    EXPECT_EQ(s.h.countEffect("Simple_Name_Vocal_1.mp3"), 1u);
    for (int i = 0; i < s.p->letterCount(); ++i) {
        EXPECT_GT(s.p->tile(i)->getNumberOfRunningActions(), 0u) << i;
        EXPECT_GT(s.p->shadow(i)->getNumberOfRunningActions(), 0u) << i;
    }
    s.h.tap(s.world(s.p->shadow(2)->getPosition()));
    EXPECT_EQ(s.h.countEffect("Simple_Name_Vocal_1.mp3"), 1u) << "not again while jiggling";
    s.h.advance(2.0);
    for (int i = 0; i < s.p->letterCount(); ++i) EXPECT_EQ(s.p->tile(i)->getPosition(), s.p->shadow(i)->getPosition());
}

TEST(Alphabet, TheCharacterPlaysATapWithItsSoundAndNameThenWaits) {
    InAlphabet s;
    const Vec2 onCharacter = harness::Harness::centreOf(*s.p->character());
    s.h.tap(onCharacter);  // still entering
    EXPECT_EQ(s.h.countEffect("Simple_Name_Vocal_1.mp3"), 0u);
    s.waitSettled();
    s.h.clearAudioLog();
    s.h.tap(harness::Harness::centreOf(*s.p->character()));
    EXPECT_EQ(CountPlayed(s.h, {"Animation_1_1.mp3", "Animation_1_2.mp3"}), 1u);
    EXPECT_EQ(s.h.countEffect("Simple_Name_Vocal_1.mp3"), 1u);
    ASSERT_NE(s.p->character()->getCurrent(0), nullptr);
    s.h.tap(harness::Harness::centreOf(*s.p->character()));
    EXPECT_EQ(s.h.countEffect("Simple_Name_Vocal_1.mp3"), 1u) << "busy during the tap";
    s.waitSettled();
    s.h.tap(harness::Harness::centreOf(*s.p->character()));
    EXPECT_EQ(s.h.countEffect("Simple_Name_Vocal_1.mp3"), 2u) << "free again once the tap is over";
}

TEST(Alphabet, TheArrowsStepAndWrapAtBothEnds) {
    InAlphabet s;
    s.turn(s.p->previousButton());
    EXPECT_EQ(s.p->word(), 26);
    EXPECT_EQ(s.p->entry().name, "Alphabet_Zebra");
    s.turn(s.p->nextButton());
    EXPECT_EQ(s.p->word(), 1);
    s.turn(s.p->nextButton());
    EXPECT_EQ(s.p->word(), 2);
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 3u);
    ASSERT_NE(s.p->nest(), nullptr) << "the bird's page has its nest";

    // An arrow tap holds the old page's touches off for good.
    s.h.clearAudioLog();
    AlphabetWords* old = s.p;
    s.h.tap(harness::Harness::centreOf(*s.p->nextButton()));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    s.h.tap(harness::Harness::centreOf(*old->previousButton()));
    EXPECT_EQ(s.h.countEffect("Tap button.mp3"), 1u);
    EXPECT_EQ(p3_alphabets, 3);
}

TEST(Alphabet, EveryPageShowsItsWordAndAWordEightScattersOneToThree) {
    InAlphabet s;
    for (int w = 1; w <= 26; ++w) {
        p3_alphabets = w;
        s.reopen();
        ASSERT_EQ(s.p->word(), w);
        ASSERT_EQ(s.p->letterCount(), int(AlphabetSlots(w).size()));
        EXPECT_TRUE(s.p->character()->isLoaded()) << w;
        EXPECT_GT(s.p->entry().tapCount, 0) << w;
        EXPECT_GE(s.p->displacedCount(), 1);
        EXPECT_LE(s.p->displacedCount(), w == 8 ? 3 : s.p->letterCount());
        // The word's first letter is the page's letter.
        EXPECT_EQ(s.p->tile(0)->getTag(), 'A' + w - 1) << w;
    }
}

namespace {
// Lines logged while it lives, and a fixture folder searched before the
// assets; both undone however the test ends.
struct LoggedWithFixture {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::LogLevel level = engine::logLevel();
    // One folder per process: the suite also runs in parallel on a second
    // window size.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tobbolo-alphabet-fixture-" + std::to_string(getpid()));
    LoggedWithFixture() {
        std::filesystem::create_directories(dir);
        engine::setLogLevel(engine::LogLevel::Info);
        engine::setLogSink([this](engine::LogLevel at, const std::string& line) { lines.push_back({at, line}); });
        engine::FileUtils::addSearchPathFront(dir.string());
    }
    ~LoggedWithFixture() {
        engine::setLogSink({});
        engine::setLogLevel(level);
        engine::FileUtils::resetSearchPaths();
        std::filesystem::remove_all(dir);
    }
    // Lines at `level` that hold `part`.
    int count(const std::string& part, engine::LogLevel level) const {
        int n = 0;
        for (const auto& [at, line] : lines) n += at == level && line.find(part) != std::string::npos;
        return n;
    }
};
}  // namespace

TEST(Alphabet, AWordTableWithoutATapCountPlaysWithoutTapAnimations) {
    InAlphabet s;
    // The generated table, with word 1's tap count 0 and word 2's gone.
    std::string text = engine::FileUtils::readFile("AniamationSource.plist").value_or("");
    const std::string tap = "<key>TapCount</key>", close = "</integer>";
    const size_t first = text.find(tap);
    ASSERT_NE(first, std::string::npos);
    const size_t value = text.find("<integer>", first);
    text.replace(value, text.find(close, value) - value, "<integer>0");
    const size_t second = text.find(tap, first + tap.size());
    ASSERT_NE(second, std::string::npos);
    text.erase(second, text.find(close, second) + close.size() - second);

    LoggedWithFixture fixture;
    std::ofstream(fixture.dir / "AniamationSource.plist") << text;
    s.reopen();
    ASSERT_EQ(s.p->entry().tapCount, 0);
    s.waitSettled();
    for (int taps = 0; taps < 3; ++taps) {
        s.h.tap(harness::Harness::centreOf(*s.p->character()));
        s.h.advance(0.2);
    }
    EXPECT_EQ(CountPlayed(s.h, {"Animation_1_1.mp3", "Animation_1_2.mp3"}), 0u);
    s.placeAll();
    EXPECT_TRUE(s.p->wordWhole()) << "the page still plays";
    s.turn(s.p->nextButton());
    EXPECT_EQ(s.p->entry().tapCount, 0);
    s.waitSettled();
    s.h.tap(harness::Harness::centreOf(*s.p->character()));
    s.h.advance(0.2);
    EXPECT_EQ(CountPlayed(s.h, {"Animation_2_1.mp3", "Animation_2_2.mp3"}), 0u);
    // A damaged word table is an error, not news.
    EXPECT_EQ(fixture.count("AniamationSource.plist: word_1 ", engine::LogLevel::Error), 1);
    EXPECT_EQ(fixture.count("AniamationSource.plist: word_2 ", engine::LogLevel::Error), 1);
}

// The page's character is read from the name the table gives: a name that
// leaves the asset folders is refused, however real the files it names.
TEST(Alphabet, ANameOutsideTheAssetFoldersIsRefused) {
    InAlphabet s;
    const std::string text = engine::FileUtils::readFile("AniamationSource.plist").value_or("");
    const std::string name = "<string>Alphabet_Apple</string>";
    ASSERT_NE(text.find(name), std::string::npos);
    const std::string outside = engine::FileUtils::fullPath("Alphabet_Apple.json");
    ASSERT_FALSE(outside.empty());
    for (const std::string& given : {outside.substr(0, outside.size() - 5), std::string("../assets/Alphabet_Apple")}) {
        SCOPED_TRACE(given);
        LoggedWithFixture fixture;
        std::string changed = text;
        changed.replace(changed.find(name), name.size(), "<string>" + given + "</string>");
        std::ofstream(fixture.dir / "AniamationSource.plist") << changed;
        p3_alphabets = 1;
        s.reopen();
        EXPECT_FALSE(s.p->character()->isLoaded());
        EXPECT_EQ(fixture.count("AniamationSource.plist: word_1: Name", engine::LogLevel::Warn), 1);
    }
}

// Frames of pages A, M and Z at start and whole, and every page's character
// once it has come on, saved for a person to look at ("alphabet_frames" in
// the temporary folder).
TEST(Alphabet, FramesOfTheWordsAtStartAndWhole) {
    InAlphabet s;
    for (int w = 1; w <= 26; ++w) {
        p3_alphabets = w;
        s.reopen();
        s.waitSettled();
        const bool key = w == 1 || w == 13 || w == 26;
        char name[32];
        std::snprintf(name, sizeof name, "%02d_%s.png", w, key ? "start" : "character");
        Frame start("alphabet_frames", name);
        // The character stands where it came to rest, drawn.
        EXPECT_GT(start.share(windowBox(*s.p->character()),
                              [&](int x, int y) {
                                  const engine::Color4B c = start.at(x, y);
                                  return c.r + c.g + c.b < 600;
                              }),
                  0.05)
            << w;
        if (!key) continue;
        const engine::Rect tileBox = windowBox(*s.p->tile(s.loose()));
        if (w == 1) {
            const int i = s.loose();
            s.dragTile(i, Vec2(512, 430), false);
            Frame drag("alphabet_frames", "01_mid_drag.png");
            EXPECT_GT(drag.changedFrom(start, windowBox(*s.p->tile(i))), 0.1) << "the tile under the finger";
            s.h.touchUp(s.world(Vec2(512, 430)));
            s.dragTile(i, s.p->shadow(i)->getPosition());
            s.h.advance(0.3);
            Frame snapped("alphabet_frames", "01_after_snap.png");
            EXPECT_GT(snapped.changedFrom(start, windowBox(*s.p->shadow(i))), 0.1) << "the tile covers its shadow";
        }
        s.placeAll();
        s.h.advance(2.0);
        std::snprintf(name, sizeof name, "%02d_whole.png", w);
        Frame whole("alphabet_frames", name);
        EXPECT_GT(whole.changedFrom(start, tileBox), 0.1) << "the loose tile left its place";
    }
}

// The page's border band shows along all four edges of the screen, not
// only on the left.
TEST(Alphabet, ThePageFrameShowsOnEverySide) {
    InAlphabet s;
    s.waitSettled();
    // Without the meadow behind it, green can only be the frame's.
    for (engine::Node* meadow : s.h.findByFile("P3_Ipad_Back_1.png")) meadow->setVisible(false);
    const Frame page("alphabet_frames", "frame_sides.png");
    const auto green = [&](int x, int y) {
        const engine::Color4B c = page.at(x, y);
        return c.g > c.r + 40 && c.g > c.b + 40;
    };
    const engine::Rect sides[] = {{4, 200, 20, 200}, {1000, 200, 20, 200}, {300, 4, 400, 20}, {300, 744, 400, 20}};
    for (const engine::Rect& side : sides)
        EXPECT_GT(page.share(side, green), 0.6) << side.minX() << ", " << side.minY();
}

TEST(Alphabet, AnHourOfRandomPlayStrandsNoTile) {
    InAlphabet s(11);
    std::mt19937 child(13);
    std::string stranded;
    const ChildPlay play = PlayLikeAChild(s.h, child, 3600, [&] {
        AlphabetWords* p = s.h.layer<AlphabetWords>();
        if (!p || p->selectedTile() >= 0) return true;
        for (int i = 0; i < p->letterCount(); ++i) {
            const engine::Sprite* tile = p->tile(i);
            if (tile->getNumberOfRunningActions() > 0) continue;
            bool onShadow = false, atScatter = false;
            for (int k = 0; k < p->letterCount(); ++k) onShadow |= tile->getPosition() == p->shadow(k)->getPosition();
            for (int j = 0; j < p->displacedCount(); ++j) atScatter |= tile->getPosition() == AlphabetScatterPlace(j);
            const bool ok = tile->getOpacity() == 253 ? atScatter : onShadow;
            if (!ok) stranded = "word " + std::to_string(p->word()) + " tile " + std::to_string(i);
        }
        return stranded.empty();
    });
    EXPECT_TRUE(stranded.empty()) << stranded << " at " << s.h.time();
    EXPECT_GT(play.drags, 100);
}

// Every word's letter places are fingertip-sized and apart, whatever the
// word's length (HIPPOPOTAMUS in two rows), and each page's character stands
// clear of its letters' row: the yacht floats above it.
TEST(Alphabet, EveryPagesLetterPlacesAreFingertipSizedAndApart) {
    InAlphabet s;
    for (int w = 1; w <= 26; ++w) {
        SCOPED_TRACE(w);
        p3_alphabets = w;
        s.reopen();
        // A place's picture has a clear margin of a few pixels around its letter.
        std::vector<engine::Rect> places;
        for (int i = 0; i < s.p->letterCount(); ++i) {
            const engine::Rect box = windowBox(*s.p->shadow(i));
            places.emplace_back(box.minX() + 5, box.minY() + 5, box.size.width - 10, box.size.height - 10);
        }
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_GE(places[i].size.height, 60 - 10) << "place " << i;
            for (size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(places[i].intersectsRect(places[j])) << "places " << i << " and " << j;
        }
    }
    p3_alphabets = 25;
    s.reopen();
    s.h.advance(3);  // the yacht has bounced in
    const engine::Rect yacht = windowBox(*s.p->character());
    for (int i = 0; i < s.p->letterCount(); ++i) EXPECT_GE(yacht.minY(), windowBox(*s.p->shadow(i)).maxY() - 25);
}
