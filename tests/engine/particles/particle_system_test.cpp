// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include <cmath>
#include <numbers>

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/Texture.h"
#include "tests/engine/particles/ParticleTestScene.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

using engine::ParticleSystem;
using engine::Vec2;

using ParticleSystemTest = ParticleTestScene;

// gravity.plist: 100 particles living 10 s, so 10 are born every second, at
// the source position (300, 200), 8 px wide, not moving.

TEST_F(ParticleSystemTest, EmitsAtMaxParticlesOverLifespan) {
    ParticleSystem* system = add("gravity.plist");
    EXPECT_EQ(system->getPosition(), Vec2(300, 200));
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);
    // Nobody dies in the first 10 s, so the count is simply the births so far: 1 s at 10 a second
    // gives 10, and 3 s in all gives 30. The tolerance of 1 covers a birth that falls just before
    // or after the sampled frame.
    clock.advance(1.0);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
    clock.advance(2.0);
    EXPECT_NEAR(system->getParticleCount(), 30, 1);
    std::vector<DrawnQuad> quads = quadsOf(system);
    // One quad is drawn per live particle. The check is fatal because quads[0] below must exist.
    ASSERT_EQ(quads.size(), size_t(system->getParticleCount()));
    EXPECT_NEAR(quads[0].centre.x, 300, 1e-3);
    EXPECT_NEAR(quads[0].centre.y, 200, 1e-3);
    EXPECT_NEAR(quads[0].width, 8, 1e-3);
}

// Stopping ends births only, and particles already alive keep ageing. The system counts as
// finished once the last of them has died, not at the moment of the stop.
TEST_F(ParticleSystemTest, StopEndsEmissionWhileLiveParticlesFinish) {
    ParticleSystem* system = add("gravity.plist");
    clock.advance(2.0);
    int alive = system->getParticleCount();
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    clock.advance(5.0);
    EXPECT_EQ(system->getParticleCount(), alive);  // nobody born, nobody old enough to die
    // 10.1 s have now passed since the stop, so even a particle born in the last frame before it
    // has outlived its 10 s.
    clock.advance(5.1);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_TRUE(system->isFinished());
    // Still in the tree, drawing nothing.
    EXPECT_EQ(system->getParent(), scene);
    EXPECT_TRUE(quadsOf(system).empty());
}

// The director's quiet time is 0 as long as something moves and grows long once nothing will. A
// stopped system may go quiet only after its last particle has died.
TEST_F(ParticleSystemTest, AnEmptiedSystemLetsTheWindowSleepUntilItIsReset) {
    ParticleSystem* system = add("gravity.plist");
    engine::Director* director = engine::Director::getInstance();
    clock.advance(1.0);
    EXPECT_EQ(director->quietTime(), 0);  // live particles move every step
    system->stopSystem();
    // Slightly more than one full life, so the youngest particle is gone too.
    clock.advance(10.1);
    ASSERT_TRUE(system->isFinished());
    EXPECT_GT(director->quietTime(), 60.0);
    system->resetSystem();
    // No frame has run since the reset, so the reset itself must end the quiet time. If it waited
    // for the next step, a sleeping window would have no reason to take one.
    EXPECT_EQ(director->quietTime(), 0);
    clock.advance(1.0);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, ResetKillsLiveParticlesAndEmitsAgain) {
    ParticleSystem* system = add("gravity.plist");
    // Emission ends by itself after 1 s. At 1.5 s the system is inactive but still holds about 10
    // particles, none of them near the end of a 10 s life.
    system->setDuration(1.0);
    clock.advance(1.5);
    EXPECT_FALSE(system->isActive());
    // Without live particles here, the count of 0 after the reset would prove nothing.
    ASSERT_GT(system->getParticleCount(), 0);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    // Half a second at 10 births a second gives about 5, counted from the reset and not from the
    // first start.
    clock.advance(0.5);
    EXPECT_NEAR(system->getParticleCount(), 5, 1);
    clock.advance(0.6);  // the duration runs again from the reset
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, FiniteDurationStopsEmitting) {
    ParticleSystem* system = add("gravity.plist");
    // 0.2 s at 10 births a second makes about 2 particles. The checks sit on either side of the
    // end, at 0.1 s and at 0.25 s.
    system->setDuration(0.2f);
    clock.advance(0.1);
    EXPECT_TRUE(system->isActive());
    clock.advance(0.15);
    EXPECT_FALSE(system->isActive());
    int born = system->getParticleCount();
    EXPECT_NEAR(born, 2, 1);
    // The particles are at most 1.25 s old by now, so an unchanged count means that there were
    // neither births nor deaths.
    clock.advance(1.0);
    EXPECT_EQ(system->getParticleCount(), born);
}

TEST_F(ParticleSystemTest, LifeVarianceSpreadsDeaths) {
    // One frame's burst of 100 particles with a life of 2 s, then stop.
    struct Case {
        float lifeVar;
        // A value of -1 means that the exact count depends on random lives, so the loop checks
        // ranges for that case instead.
        int aliveJustBefore2s, aliveJustAfter2s;
    };
    for (Case c : {Case{0, 100, 0}, Case{1, -1, -1}}) {
        SCOPED_TRACE(c.lifeVar);
        ParticleSystem* system = add("gravity.plist");
        system->setLife(2);
        system->setLifeVar(c.lifeVar);
        // A frame of 1/60 s at 6000 births a second gives 100, which is also the file's maximum.
        // All particles therefore share one birth time, and the counts below depend on their lives
        // alone.
        system->setEmissionRate(6000);
        clock.frame();
        system->stopSystem();
        ASSERT_EQ(system->getParticleCount(), 100);
        // With a variance of 1 the shortest life is 2 - 1 = 1 s, so nobody may be gone at 0.95 s
        // in either case.
        clock.advance(0.95);
        EXPECT_EQ(system->getParticleCount(), 100);  // nobody lives less than 1 s
        clock.advance(0.95);
        int before = system->getParticleCount();
        // The two samples are taken at about 1.9 s and 2.05 s, on either side of the mean life.
        // Without variance all 100 particles die between them.
        clock.advance(0.15);
        int after = system->getParticleCount();
        if (c.aliveJustBefore2s >= 0) {
            EXPECT_EQ(before, c.aliveJustBefore2s);
            EXPECT_EQ(after, c.aliveJustAfter2s);
        } else {
            // Lives spread evenly over 1..3 s: about half are gone at 2 s.
            EXPECT_GT(before, 30);
            // With lives spread over 1 to 3 s, (3 - 1.9) / 2 or 55 of 100 are expected alive at
            // 1.9 s, and about 47 at 2.05 s. The bounds are wide because the draws are random.
            EXPECT_LT(before, 80);
            EXPECT_GT(after, 20);
            EXPECT_LT(after, before);
        }
        // This brings the age to about 3.05 s, past the longest possible life of 3 s.
        clock.advance(1.0);
        EXPECT_EQ(system->getParticleCount(), 0);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TotalParticlesSetAfterLoadingCapsTheCount) {
    ParticleSystem* system = add("gravity.plist");
    // Lowering the maximum leaves the emission rate as loaded. A rate worked out again as 5
    // particles over 10 s would give 0.5 births a second, too few to reach 5 within 3 s.
    system->setTotalParticles(5);
    clock.advance(3.0);
    EXPECT_EQ(system->getParticleCount(), 5);
    EXPECT_EQ(quadsOf(system).size(), 5u);
    system->setTotalParticles(3);  // shrinking drops the excess at once
    EXPECT_EQ(system->getParticleCount(), 3);
    // A value above the cap is clamped to it, not refused.
    system->setTotalParticles(1000000);
    EXPECT_EQ(system->getTotalParticles(), engine::EmitterSettings::MaxParticlesCap);
}

TEST_F(ParticleSystemTest, EndSizeSetAfterLoadingShrinksParticles) {
    ParticleSystem* system = add("gravity.plist");
    system->setEndSize(0);
    system->setLife(1);
    // 60 births a second over one frame of 1/60 s gives a single particle, and stopping right
    // after keeps it the only one.
    system->setEmissionRate(60);
    clock.frame();
    system->stopSystem();
    clock.advance(0.5);
    std::vector<DrawnQuad> quads = quadsOf(system);
    ASSERT_EQ(quads.size(), 1u);
    // Half of the 1 s life has passed, so the width is halfway from 8 to 0. It shrinks by about
    // 0.13 px per frame, so 0.2 allows for one frame of difference.
    EXPECT_NEAR(quads[0].width, 4, 0.2);
    // Colour goes from opaque white to transparent over the life as well.
    EXPECT_NEAR(quads[0].colour.a, 128, 5);
}

// The particle is born before anything moves, so the drawn position shows which later moves it
// takes part in.
TEST_F(ParticleSystemTest, PositionTypeDecidesWhoLiveParticlesFollow) {
    // Born at (300, 200); then the emitter moves by (200, 300) and its parent by (10, 20).
    struct Case {
        engine::ParticlePositionType type;
        // Free ignores both moves. Relative follows only the parent: 300 + 10 and 200 + 20.
        // Grouped follows both: 300 + 200 + 10 = 510 and 200 + 300 + 20 = 520.
        Vec2 drawnAt;
    };
    const Case cases[] = {
        {engine::ParticlePositionType::Free, {300, 200}},
        {engine::ParticlePositionType::Relative, {310, 220}},
        {engine::ParticlePositionType::Grouped, {510, 520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        engine::Node* holder = engine::Node::create();
        scene->addChild(holder);
        ParticleSystem* system = add("gravity.plist", holder);
        system->setPositionType(c.type);
        // At 10 births a second, 0.15 s lies between the first birth and the second, so exactly
        // one particle exists.
        clock.advance(0.15);
        ASSERT_EQ(system->getParticleCount(), 1);
        system->setPosition(500, 500);
        // The clock does not advance between these moves and the drawing, so the result comes from
        // how particles are placed and not from their motion.
        holder->setPosition(10, 20);
        std::vector<DrawnQuad> quads = quadsOf(system);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].centre.x, c.drawnAt.x, 1e-3);
        EXPECT_NEAR(quads[0].centre.y, c.drawnAt.y, 1e-3);
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ParticlesScaleWithTheirEmitter) {
    ParticleSystem* system = add("gravity.plist");
    system->setScale(2);
    clock.advance(0.15);
    std::vector<DrawnQuad> quads = quadsOf(system);
    ASSERT_EQ(quads.size(), 1u);
    // The file's 8 px times the emitter's scale of 2.
    EXPECT_NEAR(quads[0].width, 16, 1e-3);
    EXPECT_NEAR(quads[0].centre.x, 300, 1e-3);  // the scale is about the emitter's origin
}

TEST_F(ParticleSystemTest, RadiusModeOrbitsTheSourceWhileTheRadiusShrinks) {
    ParticleSystem* system = add("radius.plist");
    // With the source at the origin, the drawn centre is itself the offset on the orbit.
    system->setPosition(0, 0);
    system->setEmissionRate(60);
    clock.frame();  // born at radius 100 on the +x axis
    ASSERT_EQ(system->getParticleCount(), 1);
    // Emission stops so that the same particle is the only quad in both samples.
    system->stopSystem();
    DrawnQuad start = quadsOf(system).at(0);
    EXPECT_NEAR(start.centre.x, 100, 1e-3);
    EXPECT_NEAR(start.centre.y, 0, 1e-3);
    clock.advance(0.5);  // half the life: radius 50, turned 45 degrees counter-clockwise
    DrawnQuad half = quadsOf(system).at(0);
    // Radius 50 at 45 degrees puts both coordinates at about 35.4. The tolerance of half a pixel
    // covers the turn and shrinkage of a frame.
    EXPECT_NEAR(half.centre.x, 50 * std::cos(std::numbers::pi / 4), 0.5);
    EXPECT_NEAR(half.centre.y, 50 * std::sin(std::numbers::pi / 4), 0.5);
}

TEST_F(ParticleSystemTest, DecodesAnEmbeddedTexture) {
    ParticleSystem* system = add("embedded.plist");
    engine::Texture* texture = system->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    SDL_Surface* pixels = texture->surface();
    // The bytes are read in the order red, green, blue, alpha, so index 3 is the opacity of the
    // first pixel.
    const uint8_t* first = static_cast<const uint8_t*>(pixels->pixels);
    EXPECT_EQ(first[0], 255);  // red, opaque
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(first[3], 255);
    // A second system of the same file shares the decoded picture.
    EXPECT_EQ(add("embedded.plist")->getTexture(), texture);
}

TEST_F(ParticleSystemTest, TextureFileIsFoundNextToTheDescription) {
    engine::Texture* texture = add("gravity.plist")->getTexture();
    ASSERT_NE(texture, nullptr);
    // A placeholder is a texture too, so a pointer that is not null does not show that the picture
    // was found. This flag and the width do.
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->width(), 4);
}

TEST_F(ParticleSystemTest, ATextureNameOutsideTheAssetFoldersIsNeverOpened) {
    const std::string gravity = engine::FileUtils::readFile("particles/gravity.plist").value_or("");
    const std::string embedded = engine::FileUtils::readFile("particles/embedded.plist").value_or("");
    // Missing input has to end the test here, because withName() needs text in which the old name
    // occurs.
    ASSERT_FALSE(gravity.empty());
    ASSERT_FALSE(embedded.empty());
    TempFolder dir;
    // Two absolute names and two that climb with "..". The last one enters a folder first and then
    // goes up twice, so it still ends above its start.
    for (const std::string name : {"/etc/passwd", "/proc/self/environ", "../particles/dot.png", "a/../../dot.png"}) {
        SCOPED_TRACE(name);
        // Each pass rewrites the same two paths. A description cached from the pass before would
        // hide the new texture name and its warning.
        engine::clearParticleDescriptionCache();
        auto withName = [&](std::string text, const std::string& old) {
            // This replaces the first occurrence only. If the old name were absent, find() would
            // return npos and replace() would throw.
            text.replace(text.find(old), old.size(), name);
            return text;
        };
        dir.write("named.plist", withName(gravity, "dot.png"));
        dir.write("embedded.plist", withName(embedded, "not_shipped.png"));
        LogCapture log;
        ParticleSystem* named = ParticleSystem::create((dir / "named.plist").string());
        EXPECT_EQ(named->getTexture(), nullptr);
        // The refused name must not have left an entry in the texture cache either.
        EXPECT_EQ(engine::TextureCache::instance().find(name), nullptr);
        EXPECT_NE(log.all().find("texture name '" + name + "' leaves the asset folders"), std::string::npos)
            << log.all();
        // A picture embedded in the file is drawn instead.
        engine::Texture* picture = ParticleSystem::create((dir / "embedded.plist").string())->getTexture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 3);
    }
}

TEST_F(ParticleSystemTest, SeededRunsReplayTheSameParticles) {
    auto run = [&](uint64_t seed) {
        // Seeding comes before the system is created, so every random draw of the run starts from
        // the same state.
        engine::seedRandom(seed);
        ParticleSystem* system = add("gravity.plist");
        // As loaded, all particles sit still on one point and any two seeds would match. Spread,
        // speed and angle make the centres depend on the draws.
        system->setPosVar({50, 50});
        system->setSpeed(40);
        system->setAngleVar(180);
        clock.advance(1.0);
        std::vector<Vec2> centres;
        for (const DrawnQuad& q : quadsOf(system)) centres.push_back(q.centre);
        system->removeFromParent();
        return centres;
    };
    std::vector<Vec2> first = run(7);
    // Two empty runs would compare equal, so there must be particles to compare.
    ASSERT_GT(first.size(), 5u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, AutoRemovalTakesAFinishedSystemOutOfTheTree) {
    ParticleSystem* kept = add("gravity.plist");
    ParticleSystem* removed = add("gravity.plist");
    EXPECT_FALSE(kept->isAutoRemoveOnFinish());
    removed->setAutoRemoveOnFinish(true);
    for (ParticleSystem* system : {kept, removed}) {
        system->setLife(0.5f);
        // Births end at 0.25 s and the last particle dies by about 0.75 s, so both systems have
        // finished before the 1 s below is over.
        system->setDuration(0.25f);
    }
    clock.advance(1.0);
    EXPECT_EQ(kept->getParent(), scene);
    // Since the first system still has its parent, the single remaining child is that one. The
    // other may no longer exist, so its pointer is not used.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ParticleSystemTest, MissingFileGivesAnEmptySystemThatStaysQuiet) {
    LogCapture log;
    ParticleSystem* system = add("nowhere.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isLoaded());
    EXPECT_NE(log.all().find("particles/nowhere.plist"), std::string::npos);
    // A reset normally starts emission again, but without a loaded description there must still be
    // nothing to emit.
    system->resetSystem();
    clock.advance(1.0);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene);
    // Reported once, however often the game asks for it.
    size_t lines = log.lines.size();
    add("nowhere.plist");
    EXPECT_EQ(log.lines.size(), lines);
}
