// SPDX-License-Identifier: GPL-3.0-or-later
// The skeleton node as the game uses it: animations on tracks, the pose it
// reaches on the director's clock, slots, skins, its box and what it draws.
#include <gtest/gtest.h>

#include <map>

#include "tests/engine/skeleton/SkeletonBench.h"

using namespace engine;

namespace {

// hero.json in its setup pose: the body image spans x -9..9, y 11..49 (a
// stripped 18 x 38 region inside a 20 x 40 box); the arm image x 5..25,
// y 38..42 around the arm bone at (5, 40).
constexpr Rect SetupBox{-9, 11, 34, 38};

// A track with nothing on it gives an empty name, so tests can compare names without checking for
// null first.
std::string current(const SkeletonAnimation* node, int track) {
    const TrackEntry* entry = node->getCurrent(track);
    return entry ? entry->getAnimationName() : "";
}

}  // namespace

// Samples the pose at the start, inside the curve, at the end and past the end. At s = 0.25 the
// formula gives 90 * (0.1875 - 0.03125) = 14.0625. Past 1 s an animation that doesn't loop keeps
// its last value of 90.
TEST(SkeletonAnimation, TimelineRotatesTheBoneAlongItsCurve) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    ASSERT_NE(hero->setAnimation(1, "Wave", false), nullptr);
    const Bone* arm = hero->findBone("arm");
    // The curve's time handles sit at 1/3 and 2/3, so time runs evenly and
    // the angle follows 90 * (3s^2 - 2s^3).
    const struct {
        double at;
        float degrees;
    } samples[] = {{0, 0}, {0.25, 14.0625f}, {0.5, 45}, {1.0, 90}, {2.0, 90}};
    double now = 0;
    for (const auto& s : samples) {
        // advance() takes a step and not a point in time, so the time already reached is
        // subtracted.
        b.h.advance(s.at - now);
        now = s.at;
        EXPECT_NEAR(arm->worldRotationX(), s.degrees, 1e-3) << "at " << s.at;
    }
    // Held at its last pose, still the current entry.
    EXPECT_EQ(current(hero, 1), "Wave");
    // The rotation leaves the bone's own origin where it was.
    EXPECT_NEAR(arm->worldX, 5, 1e-4);
    EXPECT_NEAR(arm->worldY, 40, 1e-4);
}

// The body bone rests at y 10 and the keys are offsets from there. At 0.4 the offset is still 0,
// where a blend towards the next key would already have moved it. At 0.75 the offset is 10, which
// makes 20.
TEST(SkeletonAnimation, SteppedKeysHoldTheirValueUntilTheNextKey) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    hero->setAnimation(0, "Hop", false);
    const Bone* body = hero->findBone("body");
    b.h.advance(0.4);
    EXPECT_FLOAT_EQ(body->worldY, 10);
    b.h.advance(0.35);  // 0.75: halfway down the linear segment from 20 to 0
    EXPECT_NEAR(body->worldY, 20, 1e-3);
}

// With no delay, or a negative one, the start is counted from the end of the current animation or
// loop. A positive delay is counted from the current entry's start. For a 0.5 s walk queued at
// 0.7, the loop in progress ends at 1.0.
TEST(SkeletonAnimation, QueuedAnimationStartsWhenItsTurnComes) {
    const struct {
        const char* first;
        bool loop;
        double queueAt, delay, startsAt;
    } cases[] = {
        {"Tap", false, 0, 0, 0.5},     // after the current one ends
        {"Tap", false, 0, 0.8, 0.8},   // a delay counts from the previous start
        {"Tap", false, 0, -0.2, 0.3},  // a negative delay overlaps the end
        {"Walk", true, 0.2, 0, 0.5},   // at the end of a looping one's first loop
        {"Walk", true, 0.7, 0, 1.0},   // ... or of the loop it is in
        {"Walk", true, 0.2, 0.3, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " queued at " + std::to_string(c.queueAt) + " with delay " +
                     std::to_string(c.delay));
        SkeletonBench b;
        SkeletonAnimation* hero = b.add();
        hero->setAnimation(0, c.first, c.loop);
        b.h.advance(c.queueAt);
        TrackEntry* queued = hero->addAnimation(0, "Wave", false, float(c.delay));
        ASSERT_NE(queued, nullptr);
        // The queued entry hangs off the current one until it takes over.
        EXPECT_EQ(hero->getCurrent(0)->getNext(), queued);
        // Stops 0.05 s before the expected change. For the walk queued at 0.7 that is a step of
        // 1.0 - 0.05 - 0.7 = 0.25.
        b.h.advance(c.startsAt - 0.05 - c.queueAt);
        EXPECT_EQ(current(hero, 0), c.first);
        b.h.advance(0.15);
        ASSERT_EQ(current(hero, 0), "Wave");
        // The change came 0.05 s into the step of 0.15, which leaves 0.1 on the new entry. The
        // tolerance of 0.02 covers one frame of 1/60 s.
        EXPECT_NEAR(hero->getCurrent(0)->getTrackTime(), 0.1, 0.02);
        EXPECT_EQ(hero->getCurrent(0)->getNext(), nullptr);
    }
}

// On an empty track the entry becomes current at once, but its delay still holds its time back. At
// 0.4 the arm hasn't moved, and at 1.0 the entry has played for 0.5 s.
TEST(SkeletonAnimation, AddingToAnEmptyTrackStartsAtOnceOrAfterTheDelay) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    hero->addAnimation(1, "Wave", false, 0.5);
    EXPECT_EQ(current(hero, 1), "Wave");
    b.h.advance(0.4);
    EXPECT_NEAR(hero->findBone("arm")->worldRotationX(), 0, 1e-4);
    b.h.advance(0.6);
    EXPECT_NEAR(hero->getCurrent(1)->getTrackTime(), 0.5, 0.02);
    // Halfway along the curve the arm turns at 135 degrees per second, so a timing error of 0.02 s
    // is worth 2.7 degrees.
    EXPECT_NEAR(hero->findBone("arm")->worldRotationX(), 45, 3);
}

TEST(SkeletonAnimation, SetAnimationReplacesTheCurrentEntryAndDropsTheQueue) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    hero->setAnimation(0, "Walk", true);
    hero->addAnimation(0, "Tap", false);
    b.h.advance(0.2);
    hero->setAnimation(0, "Wave", false);
    EXPECT_EQ(current(hero, 0), "Wave");
    EXPECT_EQ(hero->getCurrent(0)->getNext(), nullptr);
    // Long enough for the queued tap to have started, had it survived the replacement.
    b.h.advance(1.5);
    EXPECT_EQ(current(hero, 0), "Wave");
    // The replaced walk left nothing behind.
    EXPECT_NEAR(hero->findBone("body")->worldX, 0, 1e-4);
}

// Both tracks key the arm and the higher one wins. Track 1 has no key for the body, so the body
// keeps track 0's value: halfway to 10 at 0.5 s.
TEST(SkeletonAnimation, HigherTrackOverridesOnlyWhatItKeys) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    hero->setAnimation(0, "Dance", false);  // arm at -45, body walks to x 10 in 1 s
    hero->setAnimation(1, "Point", false);  // arm at 30
    b.h.advance(0.5);
    EXPECT_NEAR(hero->findBone("arm")->worldRotationX(), 30, 1e-4);
    EXPECT_NEAR(hero->findBone("body")->worldX, 5, 1e-3);
    hero->clearTrack(1);
    EXPECT_EQ(hero->getCurrent(1), nullptr);
    // The pose is worked out on an update, so a little time has to pass before track 0 shows on
    // the arm again.
    b.h.advance(0.1);
    EXPECT_NEAR(hero->findBone("arm")->worldRotationX(), -45, 1e-4);
    EXPECT_EQ(current(hero, 0), "Dance");
}

// Clearing tracks removes the entries but doesn't touch the bones, so the arm stays at the 45
// degrees it had reached. Going back to the setup pose takes an explicit call.
TEST(SkeletonAnimation, ClearingEveryTrackLeavesThePoseAsItIs) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    hero->setAnimation(0, "Wave", false);
    b.h.advance(0.5);
    hero->clearTracks();
    b.h.advance(0.5);
    EXPECT_EQ(hero->getCurrent(0), nullptr);
    EXPECT_NEAR(hero->findBone("arm")->worldRotationX(), 45, 1e-2);
    hero->setToSetupPose();
    EXPECT_NEAR(hero->findBone("arm")->worldRotationX(), 0, 1e-4);
}

// An animation writes just what it keys, so a colour set from outside lasts through a whole second
// of walking. Once the slots are reset, the walk doesn't bring the old colour back either.
TEST(SkeletonAnimation, SlotColourSetByTheGameStaysUntilTheSetupPose) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    Slot* arm = hero->findSlot("arm");
    ASSERT_NE(arm, nullptr);
    // Slot names are matched with their case.
    EXPECT_EQ(hero->findSlot("Arm"), nullptr);
    arm->setColor({1, 1, 1, 0});
    hero->setAnimation(0, "Walk", true);  // keys no colour
    b.h.advance(1);
    EXPECT_FLOAT_EQ(arm->getColor().a, 0);
    hero->setSlotsToSetupPose();
    EXPECT_EQ(arm->getColor(), (Color4F{1, 128 / 255.0f, 128 / 255.0f, 1}));
    b.h.advance(0.5);
    EXPECT_FLOAT_EQ(arm->getColor().a, 1);
}

TEST(SkeletonAnimation, ColourTimelineFadesTheSlotAndTheSetupPoseRestoresIt) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    Slot* arm = hero->findSlot("arm");
    hero->setAnimation(0, "Fade", false);
    b.h.advance(0.5);
    EXPECT_NEAR(arm->getColor().a, 0.5, 1e-3);
    // Green is 1 and not the setup value of 128 / 255, so the timeline replaces the slot's colour
    // instead of multiplying it.
    EXPECT_FLOAT_EQ(arm->getColor().g, 1);
    // The tracks go first, so no later update can fade the slot again after the reset.
    hero->clearTracks();
    hero->setSlotsToSetupPose();
    EXPECT_FLOAT_EQ(arm->getColor().a, 1);
    EXPECT_NEAR(arm->getColor().g, 128 / 255.0, 1e-6);
}

// Choosing a skin fills or swaps the slot's attachment at once, without a frame in between. An
// unknown name, including one with the wrong case, returns false, logs one line and leaves the
// current skin on.
TEST(SkeletonAnimation, SkinSwitchSwapsAttachments) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    Slot* hat = hero->findSlot("hat");
    EXPECT_EQ(hat->getAttachment(), nullptr);  // the default skin has no hat
    ASSERT_TRUE(hero->setSkin("red"));
    ASSERT_NE(hat->getAttachment(), nullptr);
    EXPECT_EQ(hat->getAttachment()->path, "hat-red");
    // The red hat (10 x 10 at y 45 on the body bone) tops the box at 60.
    expectRect(hero->getBoundingBox(), {-9, 11, 34, 49});
    ASSERT_TRUE(hero->setSkin("blue"));
    EXPECT_EQ(hat->getAttachment()->path, "hat-blue");
    // The blue hat is 8 high and centred at 10 + 45 = 55, so the top is at 59 and the box is 59 -
    // 11 = 48 high.
    expectRect(hero->getBoundingBox(), {-9, 11, 34, 48});
    {
        // The inner scope limits the capture to the failing call, so its single line can't be
        // confused with other output.
        LogCapture log;
        EXPECT_FALSE(hero->setSkin("Blue"));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_EQ(hat->getAttachment()->path, "hat-blue");
}

TEST(SkeletonAnimation, AttachmentAndDrawOrderTimelines) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    // The default skin has no hat, so one has to be put on before there is anything to hide.
    hero->setSkin("red");
    Slot* hat = hero->findSlot("hat");
    hero->setAnimation(0, "Hide", false);
    b.h.advance(0.1);
    EXPECT_NE(hat->getAttachment(), nullptr);
    // At 0.3 s the animation is past its end at 0.2, and the hat stays hidden.
    b.h.advance(0.2);
    EXPECT_EQ(hat->getAttachment(), nullptr);
    hero->setAnimation(0, "Swap", false);
    b.h.advance(0.1);
    EXPECT_NE(hat->getAttachment(), nullptr);  // the hidden hat came back with the new animation
    const auto& order = hero->getSkeleton()->drawOrder();
    // The size is asserted first because the lines below index all three entries. The setup order
    // is body, arm, hat, and the animation moves the hat to the front of the list, where it is
    // drawn first.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->data().name, "hat");
    EXPECT_EQ(order[1]->data().name, "body");
    EXPECT_EQ(order[2]->data().name, "arm");
}

// The box is given in the parent's space. At (100, 200) the left edge is -9 + 100 = 91. At scale 2
// it is -18 + 100 = 82 and the width is 68.
TEST(SkeletonAnimation, BoundingBoxMovesWithTheNodeAndFollowsTheAnimation) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    expectRect(hero->getBoundingBox(), SetupBox);
    hero->setPosition(100, 200);
    expectRect(hero->getBoundingBox(), {91, 211, 34, 38});
    hero->setScale(2);
    expectRect(hero->getBoundingBox(), {82, 222, 68, 76});
    hero->setScale(1);
    hero->setAnimation(1, "Wave", false);
    // Past the end of the wave, so the arm rests at 90 degrees. Upright it lies within the body's
    // width, which leaves 18 across, and its tip at 60 gives a height of 60 - 11 = 49.
    b.h.advance(1.1);
    // The arm points straight up from (5, 40): x 3..7, y 40..60.
    expectRect(hero->getBoundingBox(), {91, 211, 18, 49});
}

// A slot counts towards the box as soon as its alpha is above zero. Without the arm, the body
// alone covers 18 x 38 = 684 of the full 34 x 38 = 1292.
TEST(SkeletonAnimation, BoundingBoxLeavesOutSlotsFadedToNothing) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    Slot* arm = hero->findSlot("arm");
    const Color4F shown = arm->getColor();
    arm->setColor({shown.r, shown.g, shown.b, 0});
    const Rect bodyOnly = hero->getBoundingBox();
    EXPECT_LT(bodyOnly.size.width * bodyOnly.size.height, SetupBox.size.width * SetupBox.size.height);
    // Faint is still visible.
    arm->setColor({shown.r, shown.g, shown.b, 0.01f});
    expectRect(hero->getBoundingBox(), SetupBox);
    // Nothing visible: an empty box at the node's position.
    hero->setPosition(100, 200);
    // With no corners left to measure, the box must still follow the node and not fall back to the
    // origin.
    for (const auto& slot : hero->getSkeleton()->slots()) slot->setColor({1, 1, 1, 0});
    expectRect(hero->getBoundingBox(), {100, 200, 0, 0});
}

// "Idle" and "idle" are two different animations, so a lookup that ignored case would return the
// wrong one or merge them in this map.
TEST(SkeletonAnimation, AnimationsListedWithExactDurationsAndCaseSensitiveNames) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    std::map<std::string, float> durations;
    for (const Animation& a : hero->getAnimations()) durations[a.name] = a.duration;
    const std::map<std::string, float> expected = {
        {"Dance", 1.0f}, {"Fade", 1.0f}, {"Hide", 0.2f}, {"Hop", 1.0f},  {"Idle", 1.5f},  {"Point", 1.0f},
        {"Swap", 0.0f},  {"Tap", 0.5f},  {"Walk", 0.5f}, {"Wave", 1.0f}, {"idle", 0.75f},
    };
    EXPECT_EQ(durations, expected);
    ASSERT_NE(hero->findAnimation("Idle"), nullptr);
    EXPECT_EQ(hero->findAnimation("Idle")->duration, 1.5f);
    EXPECT_EQ(hero->findAnimation("idle")->duration, 0.75f);
    EXPECT_EQ(hero->findAnimation("IDLE"), nullptr);
    // Starts after the successful lookups, so it holds just what the two failing calls log.
    LogCapture log;
    EXPECT_EQ(hero->setAnimation(0, "wave", false), nullptr);
    EXPECT_EQ(hero->addAnimation(0, "wave", false), nullptr);
    // A failed set or add leaves the track empty, with no entry of unknown name on it.
    EXPECT_EQ(hero->getCurrent(0), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);  // once per name, as some callers retry every frame
    EXPECT_NE(log.lines[0].find("'wave'"), std::string::npos);
}

TEST(SkeletonAnimation, TrackEventsArriveInOrder) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    std::vector<std::string> heard;
    hero->setTrackListener([&heard](TrackEntry& entry, TrackEventType type, const Event* event) {
        // Indexed by the event type's integer value, so the order here has to match the order of
        // the enum.
        const char* names[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
        std::string line = std::string(names[int(type)]) + " " + entry.getAnimationName();
        // The event pointer is null for the other notifications, so its data is added just when
        // there is some.
        if (event) line += " " + event->data->name + " " + std::to_string(event->intValue) + " " + event->stringValue;
        heard.push_back(line);
    });
    hero->setAnimation(0, "Walk", true);
    // The steps come at 0.25 and 0.75 and the loops complete at 0.5 and 1.0. At 1.1 the walk is in
    // its third loop, before that loop's step.
    b.h.advance(1.1);  // two loops of 0.5 s, a step halfway through each
    // Replacing a playing entry reports interrupt, end and dispose for it before the new one
    // reports its start.
    hero->setAnimation(0, "Tap", false);
    b.h.advance(0.6);
    // The tap completed at 0.5 but stayed on the track. Clearing the track ends and disposes of it
    // without an interrupt.
    hero->clearTrack(0);
    const std::vector<std::string> expected = {
        "start Walk",    "event Walk step 1 left", "complete Walk", "event Walk step 1 left",
        "complete Walk", "interrupt Walk",         "end Walk",      "dispose Walk",
        "start Tap",     "complete Tap",           "end Tap",       "dispose Tap",
    };
    EXPECT_EQ(heard, expected);
}

// Follows colour, position and texture coordinates from the node and slot into the drawn vertices.
// Each visible slot gives one quad.
TEST(SkeletonAnimation, DrawsRegionsTintedByNodeAndSlot) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    hero->setSkin("blue");
    hero->setPosition(100, 200);
    hero->setOpacity(128);
    hero->setColor(Color3B{255, 0, 255});
    DrawList list = b.render();
    ASSERT_EQ(list.commands().size(), 3u);  // body, arm, hat in setup order
    for (const DrawCommand& c : list.commands()) {
        EXPECT_EQ(c.kind, DrawCommand::Kind::Quad);
        ASSERT_NE(c.texture, nullptr);
        EXPECT_EQ(c.texture->name(), "skeleton/hero.png");
    }
    // Blending belongs to the slot: the body draws normally while the hat adds its light to what
    // is below.
    EXPECT_EQ(list.commands()[0].blend, BlendFunc::normal());
    EXPECT_EQ(list.commands()[2].blend, BlendFunc::additive());
    // The arm: slot colour ff8080 under a magenta node at half opacity.
    const DrawVertex& arm = list.vertices()[list.commands()[1].firstVertex];
    // Channels multiply: green is 128 * 0 = 0, blue is 128 * 255 / 255 = 128, and alpha is the
    // node's 128 times the slot's full 255.
    EXPECT_EQ(arm.color, (Color4B{255, 0, 128, 128}));
    EXPECT_NEAR(arm.position.x, 105, 1e-3);  // bottom-left corner, moved with the node
    EXPECT_NEAR(arm.position.y, 238, 1e-3);
    EXPECT_NEAR(arm.uv.x, 20 / 64.0, 1e-6);
    EXPECT_NEAR(arm.uv.y, 4 / 64.0, 1e-6);
    // The blue hat is stored turned on the page: its image's top-left corner
    // sits at the top-right of the 8 x 16 rectangle at (40, 10).
    const DrawVertex* hat = &list.vertices()[list.commands()[2].firstVertex];
    // The corners run bottom-left, bottom-right, top-left, top-right. The hat is 16 wide and 8
    // high, and because it is turned, moving along its width moves v from 10 to 26.
    const Vec2 expectedUv[4] = {
        {40 / 64.0f, 10 / 64.0f}, {40 / 64.0f, 26 / 64.0f}, {48 / 64.0f, 10 / 64.0f}, {48 / 64.0f, 26 / 64.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(hat[i].uv.x, expectedUv[i].x, 1e-6) << i;
        EXPECT_NEAR(hat[i].uv.y, expectedUv[i].y, 1e-6) << i;
    }
    // A transparent slot draws nothing.
    hero->findSlot("arm")->setColor({1, 1, 1, 0});
    EXPECT_EQ(b.render().commands().size(), 2u);
}

// A vertex weighted on two bones lies between the places each bone would put it. The mesh is drawn
// as one indexed triangle, and its bounding box has to follow the deformed vertices.
TEST(SkeletonAnimation, WeightedMeshFollowsBothBones) {
    SkeletonBench b;
    SkeletonAnimation* flag = b.add("skeleton/mesh.json", "skeleton/mesh.atlas");
    ASSERT_TRUE(flag->isLoaded());
    expectRect(flag->getBoundingBox(), {0, 0, 120, 40});
    DrawList list = b.render();
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand& band = list.commands()[0];
    EXPECT_EQ(band.kind, DrawCommand::Kind::Mesh);
    ASSERT_EQ(band.vertexCount, 3u);
    ASSERT_EQ(band.indexCount, 3u);
    const DrawVertex* v = &list.vertices()[band.firstVertex];
    EXPECT_NEAR(v[2].position.x, 50, 1e-4);  // half on each bone
    EXPECT_NEAR(v[2].position.y, 10, 1e-4);
    EXPECT_NEAR(v[2].uv.x, 30 / 64.0, 1e-6);  // the middle of the arm region's top edge
    EXPECT_NEAR(v[2].uv.y, 0, 1e-6);

    flag->setAnimation(0, "Stretch", false);
    b.h.advance(0.1);
    list = b.render();
    // The pointer is taken again because assigning the new list invalidates the one into the old
    // vertices.
    v = &list.vertices()[list.commands()[0].firstVertex];
    EXPECT_NEAR(v[1].position.x, 200, 1e-4);
    // The vertex moves from 50 to 100. That is half of the 100 by which the box grows, as it hangs
    // half on the bone that moves.
    EXPECT_NEAR(v[2].position.x, 100, 1e-4);
    expectRect(flag->getBoundingBox(), {0, 0, 220, 40});
}

// Twenty nodes point at the same data object, so the file is loaded once for all of them. A failed
// load is remembered as well: twenty tries leave one log line, and each still returns a node that
// reports itself as not loaded.
TEST(SkeletonAnimation, CopiesShareOneLoadAndFailuresAreLoggedOnce) {
    SkeletonBench b;
    LogCapture log;
    const SkeletonData* first = &b.add()->getSkeleton()->data();
    for (int i = 0; i < 19; ++i) EXPECT_EQ(&b.add()->getSkeleton()->data(), first);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(b.add("skeleton/bad/version5.json")->isLoaded());
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
}

TEST(SkeletonAnimation, DescribesItsFileAndCurrentAnimationsForTheDump) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    hero->setAnimation(0, "Walk", true);
    hero->setAnimation(2, "Point", false);
    NodeDescription d;
    hero->describe(d);
    EXPECT_EQ(d.file, "skeleton/hero.json");
    // The unused track 1 keeps its place as an empty name, so an index in the list is still the
    // track number.
    EXPECT_EQ(d.animations, (std::vector<std::string>{"Walk", "", "Point"}));
}

// The skeleton is removed in the middle of its own update, so it must stay alive until the
// listener returns and the update has finished.
TEST(SkeletonAnimation, ListenerMayRemoveTheSkeletonWhenItCompletes) {
    SkeletonBench b;
    SkeletonAnimation* hero = b.add();
    bool completed = false;
    hero->setTrackListener([hero, &completed](TrackEntry&, TrackEventType type, const Event*) {
        // Start is reported before completion, and removing the node then would stop the tap
        // before it played.
        if (type != TrackEventType::Complete) return;
        completed = true;
        hero->removeFromParent();
    });
    hero->setAnimation(0, "Tap", false);
    // The tap completes at 0.5 s, so the remaining half second runs with the skeleton already gone
    // from the scene.
    b.h.advance(1);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(b.scene->getChildren().empty());
}
