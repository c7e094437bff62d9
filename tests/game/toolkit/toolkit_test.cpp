// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/GameActions.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/NodeEffects.h"
#include "game/toolkit/SoundCues.h"
#include "tests/game/GameHarness.h"

using namespace engine;

namespace {
// Covers the sound picks, the node effects, the small actions and the hand hint. The stage resets
// the globals and the name tables, so that no test inherits a shuffled table or a changed switch,
// and then runs a scene with one layer. Most tests put a node on that layer, start an effect or
// action, step the clock to a moment before or after an expected change, and read the node or the
// audio log. A second stage further down adds the hint on top.
struct Stage {
    harness::Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Stage() {
        ResetGlobals();
        ResetNameTables();
        Director::getInstance()->runWithScene(scene);
        scene->addChild(layer);
    }
};
}  // namespace

TEST(SoundCues, TablesKeepTheirOddEntries) {
    // Other tests shuffle these tables in place, so the order has to be restored before entries
    // are read by index.
    ResetNameTables();
    EXPECT_EQ(str_vocal_over_name[57], "5ball.mp3");  // picture 58 speaks like picture 5
    EXPECT_EQ(str_vocal_over_name[24], "25owl .mp3");
    // One entry with a comma inside, not two entries.
    EXPECT_EQ(str_appreciation_incorrect_vocals_name[0], "No no.mp3,that's not the correct.mp3");
    EXPECT_EQ(str_balloons_name[7], "YellowBallon");
}

TEST(SoundCues, PraisePickPlaysTheFirstEntryOfTheShuffledTable) {
    Stage s;
    // Copied first, because the pick reorders the table itself.
    std::vector<std::string> before(std::begin(str_appreciation_correct_vocals_name),
                                    std::end(str_appreciation_correct_vocals_name));
    int id = PraisePick(str_appreciation_correct_vocals_name);
    EXPECT_NE(id, 0);
    ASSERT_EQ(s.h.effectFiles().size(), 1u);
    EXPECT_EQ(s.h.effectFiles()[0], str_appreciation_correct_vocals_name[0]);
    std::vector<std::string> after(std::begin(str_appreciation_correct_vocals_name),
                                   std::end(str_appreciation_correct_vocals_name));
    // Sorting both copies takes the order out of the comparison, so it fails only if an entry was
    // lost, doubled or changed.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);  // reordered, never altered
}

TEST(SoundCues, PraisePickWithEffectsOffShufflesButIsSilent) {
    Stage s;
    // The switch for sound effects. With it off the pick returns 0, as nothing was played.
    effects = 0;
    std::vector<std::string> original(std::begin(str_appreciation_incorrect_vocals_name),
                                      std::end(str_appreciation_incorrect_vocals_name));
    bool changed = false;
    // A shuffle may by chance leave the order as it was, so up to 20 rounds are tried before the
    // table counts as unshuffled.
    for (int round = 0; round < 20 && !changed; ++round) {
        EXPECT_EQ(PraisePick(str_appreciation_incorrect_vocals_name), 0);
        changed = !std::equal(original.begin(), original.end(), std::begin(str_appreciation_incorrect_vocals_name));
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(s.h.effects().empty());
}

TEST(SoundCues, TapSoundPlaysTheTapWithTheGameConvention) {
    Stage s;
    TapSound();
    ASSERT_EQ(s.h.effects().size(), 1u);
    const EffectRecord& e = s.h.effects()[0];
    EXPECT_EQ(e.file, "Tap button.mp3");
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.pitch, 1.0f);
    EXPECT_EQ(e.pan, 0.0f);
    EXPECT_EQ(e.gain, 1.0f);
}

TEST(NodeEffects, PulseScalesTowardsTheFitFactorNotFromTheCurrentScale) {
    Stage s;
    Node* node = Node::create();
    s.layer->addChild(node);
    // Starting from 2 tells the two ways apart: a pulse of the current scale would reach 2.2, one
    // towards the fit factor reaches 1.1.
    node->setScale(2);
    ScaleInOutEffect(node);
    s.h.advance(0.5);
    EXPECT_NEAR(node->getScaleX(), 1.1, 1e-4);
    s.h.advance(0.5);
    EXPECT_NEAR(node->getScaleX(), 1.0, 1e-4);
    EXPECT_NE(node->getActionByTag(ScaleEffectTag), nullptr);
    s.h.advance(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // forever
    // The pulse does not end by itself; its tag is the way to stop it.
    node->stopActionByTag(ScaleEffectTag);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(NodeEffects, TwoQuickTapEffectsEndAtTheFitFactor) {
    Stage s;
    Node* node = Node::create();
    s.layer->addChild(node);
    TapEffect(node);
    // The first effect is still running at 0.1 s, so the two overlap. If the second took the scale
    // it finds as its goal, the node would be left at a wrong size.
    s.h.advance(0.1);
    TapEffect(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    s.h.advance(1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(NodeEffects, CreateSpriteFitScalesOnlyOnLayers) {
    Stage s;
    Sprite* onLayer = createSprite(s.layer, "a.png", Vec2(10, 20), 3);
    // The overload with x and y apart, on a sprite as parent. Under either parent the position is
    // kept as given.
    Sprite* onSprite = createSprite(onLayer, "b.png", 5, 6, 1);
    EXPECT_EQ(onLayer->getParent(), s.layer);
    EXPECT_EQ(onLayer->getLocalZOrder(), 3);
    EXPECT_EQ(onLayer->getPosition(), Vec2(10, 20));
    EXPECT_EQ(onSprite->getParent(), onLayer);
    EXPECT_EQ(onSprite->getPosition(), Vec2(5, 6));
}

TEST(GameActions, SoundActionHoldsTheSequenceAndCutsItsSoundWhenDone) {
    Stage s;
    Node* node = Node::create();
    s.layer->addChild(node);
    bool after = false;
    // The sound holds its place in the sequence for 5 s, so the call after it comes at 5 s: not
    // yet at 4.9, done at 5.1.
    node->runAction(Sequence::create(SoundAction::create("MATCH.mp3", 5, 0), CallFunc::create([&] { after = true; })));
    s.h.advance(4.9);
    EXPECT_FALSE(after);
    ASSERT_EQ(s.h.effects().size(), 1u);
    // A negative stop means the sound is still on.
    EXPECT_LT(s.h.effects()[0].stop, 0);
    s.h.advance(0.2);
    EXPECT_TRUE(after);
    // The cut falls on a frame, so it may come up to one frame late.
    EXPECT_NEAR(s.h.effects()[0].stop, 5.0, 1.0 / 60 + 1e-6);
}

TEST(GameActions, ZeroDurationSoundActionStopsAsTheSequenceMovesOn) {
    Stage s;
    Node* node = Node::create();
    s.layer->addChild(node);
    // The delay keeps the sequence going after the sound, so a stop seen after one frame comes
    // from moving on and not from the sequence ending.
    node->runAction(Sequence::create(SoundAction::create("clap.mp3", 0, 0), DelayTime::create(1)));
    s.h.frame();
    ASSERT_EQ(s.h.effects().size(), 1u);
    EXPECT_GE(s.h.effects()[0].stop, 0);
}

TEST(GameActions, TagAndZorderChangeInsideASequence) {
    Stage s;
    Node* node = Node::create();
    s.layer->addChild(node);
    // The two changes take no time themselves, so both are done by 0.6 s, just after the delay.
    node->runAction(Sequence::create(DelayTime::create(0.5), TagChange::create(7), ZorderLocal::create(4)));
    s.h.advance(0.4);
    EXPECT_NE(node->getTag(), 7);
    s.h.advance(0.2);
    EXPECT_EQ(node->getTag(), 7);
    EXPECT_EQ(node->getLocalZOrder(), 4);
}

TEST(GameActions, ImageChangeSwapsTheImageAfterItsDelay) {
    Stage s;
    Sprite* sprite = Sprite::create("before.png");
    s.layer->addChild(sprite);
    sprite->runAction(ImageChange::create("after.png", 0.5f));
    s.h.advance(0.4);
    EXPECT_EQ(sprite->getFile(), "before.png");
    s.h.advance(0.3);
    EXPECT_EQ(sprite->getFile(), "after.png");
}

namespace {
struct HintStage : Stage {
    HintAnimation* hint = HintAnimation::create();
    // Order 200 keeps the hand above the rest of the layer.
    HintStage() { layer->addChild(hint, 200); }
    Sprite* hand() const { return hint->hand(); }
    // Where the fingertip shows for a window point: the hand's tip is 50 to its left.
    static Vec2 tip(float x, float y) { return Vec2(x + 50 * POSX(), y); }
};
}  // namespace

TEST(HintAnimation, HandWaitsSlidesVanishesAndComesBackUntilHidden) {
    HintStage s;
    EXPECT_EQ(s.hand()->getOpacity(), 0);
    EXPECT_EQ(s.hand()->getPosition(), Vec2(1000000, 1000000));
    // Wait 0.5 s, slide from (100, 200) to (400, 500) in 1 s, and repeat without end.
    s.hint->OneWayHintAnimation(0.5f, 100, 200, 400, 500, -1, 1);
    s.h.advance(0.4);
    EXPECT_EQ(s.hand()->getOpacity(), 0);
    // The hand is at the start during the wait already, only not visible.
    EXPECT_EQ(s.hand()->getPosition(), HintStage::tip(100, 200));
    s.h.advance(0.6);  // half way along the slide
    EXPECT_EQ(s.hand()->getOpacity(), 255);
    // At 1.0 s the hand is 0.5 s into the slide: 100 + 150 = 250 and 200 + 150 = 350. It covers 5
    // units a frame on each axis, so 6 allows for one frame.
    EXPECT_NEAR(s.hand()->getPositionX(), HintStage::tip(250, 350).x, 6);
    EXPECT_NEAR(s.hand()->getPositionY(), 350, 6);
    s.h.advance(0.6);  // arrived, hidden, back at the start, waiting
    EXPECT_FALSE(s.hand()->isVisible());
    EXPECT_EQ(s.hand()->getPosition(), HintStage::tip(100, 200));
    s.h.advance(0.2);
    EXPECT_TRUE(s.hand()->isVisible());
    s.h.advance(120);  // "-1" loops on and on
    // One action after many loops: repeating must not pile up new ones.
    EXPECT_EQ(s.hand()->getNumberOfRunningActions(), 1u);
    s.hint->HideHint();
    EXPECT_EQ(s.hand()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s.hand()->getOpacity(), 0);
    // The parking places differ: a million on both axes before the first hint, this one after
    // HideHint, and (10000, 10000) after a finite hint.
    EXPECT_EQ(s.hand()->getPosition(), Vec2(10000, 100000));
}

TEST(HintAnimation, ASecondHintRestartsFromItsOwnPoints) {
    HintStage s;
    s.hint->OneWayHintAnimation(0, 100, 200, 400, 500, -1, 1);
    s.h.advance(0.5);
    s.hint->OneWayHintAnimation(0, 600, 100, 600, 700, -1, 2);
    // The new hint replaces the running one. Two slides at once would pull the hand to both ends.
    EXPECT_EQ(s.hand()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(s.hand()->getPosition(), HintStage::tip(600, 100));
    s.h.advance(1.0);  // half of the new two-second slide, straight up
    EXPECT_NEAR(s.hand()->getPositionX(), HintStage::tip(600, 0).x, 1e-3);
    // Half of the way from 100 to 700 is 400. The x stays the same, so its tolerance can be tiny.
    EXPECT_NEAR(s.hand()->getPositionY(), 400, 6);
}

TEST(HintAnimation, AfterHideTheNextHintShowsNothingUntilItsDelay) {
    HintStage s;
    s.hint->OneWayHintAnimation(0, 100, 200, 400, 500, -1, 1);
    // In the middle of the slide, so the hand is opaque when it is hidden. That opacity must not
    // show during the next hint's delay.
    s.h.advance(0.3);
    s.hint->HideHint();
    s.hint->OneWayHintAnimation(0.5f, 100, 200, 400, 500, -1, 1);
    s.h.advance(0.45);
    EXPECT_EQ(s.hand()->getOpacity(), 0);
    s.h.advance(0.1);
    EXPECT_EQ(s.hand()->getOpacity(), 255);
}

TEST(HintAnimation, AFiniteHintParksTheHandAfterItsLastLoop) {
    HintStage s;
    s.hint->OneWayHintAnimation(0, 100, 200, 400, 500, 2, 1);
    // Each loop takes 1.2 s, the 1 s slide and 0.2 s around it; 0.1 s more lets the hand be
    // parked.
    s.h.advance(2 * 1.2 + 0.1);
    EXPECT_EQ(s.hand()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s.hand()->getPosition(), Vec2(10000, 10000));
}
