// SPDX-License-Identifier: GPL-3.0-or-later
// The four bursts that celebrate a round (balloons with ribbons, bubbles with
// stars, stars alone, or all three) and the pieces of a popped balloon.
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/activities/objects_into_shadows/ObjectsIntoShadows.h"
#include "game/app/Globals.h"
#include "game/app/ScreenFit.h"
#include "game/toolkit/Gates.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {
// One balloon or bubble: where it starts and where it flies (to a point, or
// by an offset) in how many seconds.
struct Flight {
    // Plays the burst that ends a round and the small break-up of a popped balloon. fun_particls
    // draws one of four kinds and starts its parts: balloons and bubbles share flyAcross, which
    // reads one table of flights, while ribbons and stars are particle systems set off at the
    // window's centre. The shown flags record which parts are flying, and fun_stop_particles
    // relies on them to know which pointers it may use. fun_balloon_pop needs poppedColour_ and
    // poppedPosition_ set before it is called.
    Vec2 start;
    // True makes target a point to reach, false an offset from start.
    bool to;
    Vec2 target;
    double seconds;
};

// In the design window: they come up from the bottom, in from the right,
// down from the top and in from the left.
void flights(Flight (&f)[ObjectsIntoShadows::BurstSprites]) {
    const Size window = Director::getInstance()->getWinSize();
    const float w = window.width, h = window.height;
    // Built on each call because it depends on the window size. The third row adds (10, h) to
    // (350, 0) and so ends at (360, h). In a window 1024 wide, the ninth starts at x 1224 and ends
    // at 200. The number of rows must stay equal to BurstSprites, since a missing row would be
    // filled with zeros.
    const Flight table[ObjectsIntoShadows::BurstSprites] = {
        {{50, 0}, true, {w / 2, h / 2}, 4.2},
        {{200, 0}, true, {w / 1.5f, h}, 4.0},
        {{350, 0}, false, {10, h}, 4.0},
        {{500, 0}, true, {w / 1.5f, h}, 4.8},
        {{650, 0}, true, {w / 3.5f, h}, 4.3},
        {{800, 0}, false, {20, h}, 4.5},
        {{950, 0}, true, {w / 3.5f, h}, 4.7},
        {{950, 0}, false, {-w, 100}, 4.1},
        {{w + 200, 140}, false, {-w, 400}, 4.3},
        {{w + 200, 280}, false, {-w, 100}, 4.9},
        {{w + 200, 420}, false, {-w, -300}, 4.7},
        {{w + 200, 560}, false, {-w, -400}, 4.3},
        {{w + 200, 560}, true, {w / 1.5f, -100}, 4.4},
        {{w + 50, h + 100}, true, {w / 2.2f, h / 2.2f}, 4.8},
        {{w - 100, h + 100}, true, {w / 3.5f, -100}, 4.7},
        {{w - 250, h + 100}, false, {10, -h}, 4.2},
        {{w - 400, h + 100}, true, {w / 1.5f, -100}, 4.9},
        {{w - 550, h + 100}, false, {20, -h}, 4.4},
        {{w - 700, h + 100}, false, {w, 100}, 4.0},
        {{w - 850, h + 100}, false, {w, 100}, 4.5},
        {{w - 850, h + 100}, false, {w, 400}, 4.3},
        {{0, h - 40}, false, {w, 100}, 5.0},
        {{0, h - 180}, true, {w / 2.4f, h / 2.4f}, 4.7},
        {{0, h - 320}, false, {w, -300}, 4.7},
        {{0, h - 460}, false, {w, -400}, 5.0},
    };
    for (int i = 0; i < ObjectsIntoShadows::BurstSprites; ++i) f[i] = table[i];
}

// Sets a particle system going at the window's centre and returns it, so that the caller can keep
// the pointer and stop it later.
ParticleSystem* addBurst(Node* parent, const std::string& file, int z) {
    ParticleSystem* burst = ParticleSystem::create(file);
    burst->setPosition(WindowCentre());
    parent->addChild(burst, z);
    return burst;
}
}  // namespace

void ObjectsIntoShadows::fun_particls() {
    // Gives 1 to 4, so default is kind 4, with balloons, ribbons and stars together.
    burstKind_ = int(engine::arc4random() % 4) + 1;
    switch (burstKind_) {
        case 1:
            if (effects != 0) fun_particle_sound();
            fun_bullon_particle();
            fun_ribbin_particls();
            break;
        case 2:
            if (music != 0) {
                PlayEffect("win bubble.mp3");
                fun_particle_sound();
            }
            fun_star_particles();
            fun_bubble_particles();
            break;
        case 3:
            if (music != 0) fun_particle_sound();
            fun_star_particles();
            break;
        default:
            if (music != 0) fun_particle_sound();
            // The order counts: the ribbons book a stop at 3 s and the stars, coming last, replace
            // it with theirs at 2.5 s.
            fun_bullon_particle();
            fun_ribbin_particls();
            fun_star_particles();
            break;
    }
}

void ObjectsIntoShadows::fun_bullon_particle() {
    // Also stands for the ribbons, which have no flag of their own.
    balloonsShown_ = true;
    flyAcross(balloons_, true);
}

void ObjectsIntoShadows::fun_bubble_particles() {
    bubblesShown_ = true;
    flyAcross(bubbles_, false);
}

void ObjectsIntoShadows::flyAcross(Sprite* (&sprites)[BurstSprites], bool balloons) {
    Flight plan[BurstSprites];
    flights(plan);
    const float size = balloons ? 0.7f : 1.0f;
    for (int i = 0; i < BurstSprites; ++i) {
        // Eight colours over 25 balloons: each comes three times, and the first once more at i =
        // 24.
        Sprite* sprite = Sprite::create(balloons ? str_balloons_name[i % 8] + ".png" : std::string("bubble1.png"));
        sprite->setScale(POSX() * size, POSY() * size);
        // Positions therefore mean the lower left corner, so a sprite starting at y 0 stands just
        // inside the bottom edge.
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(plan[i].start);
        // At 150, balloons and bubbles pass in front of the stars at 110 and behind the ribbons at
        // 400.
        addChild(sprite, 150);
        // The cast gives both branches one type, as MoveTo and MoveBy are different classes.
        FiniteTimeAction* motion = plan[i].to
                                       ? static_cast<FiniteTimeAction*>(MoveTo::create(plan[i].seconds, plan[i].target))
                                       : MoveBy::create(plan[i].seconds, plan[i].target);
        // The sprite shrinks to nothing at the end of its flight; this sequence does not take it
        // off the layer.
        sprite->runAction(Sequence::create(motion, ScaleTo::create(0.1, 0)));
        sprites[i] = sprite;
    }
}

void ObjectsIntoShadows::fun_ribbin_particls() {
    for (int j = 0; j < 8; ++j) {
        ribbons_[j] = addBurst(this, "particle_ribbon" + std::to_string(j + 1) + ".plist", 400);
        ribbons_[j]->setLifeVar(5.0f);
        // A small cap for each system: eight ribbons make at most 80 particles at once.
        ribbons_[j]->setTotalParticles(10);
    }
    // Booked under the same key as the stars' stop, so only one stop is ever pending.
    scheduleOnce([this](float) { fun_stop_particles(); }, 3.0f, "fun_stop_particles");
}

void ObjectsIntoShadows::fun_star_particles() {
    starsShown_ = true;
    static const char* const files[7] = {"particle_star1.plist",  "particle_star2.plist",   "particle_star3.plist",
                                         "particle_star4.plist",  "particle_brillo1.plist", "particle_brillo2.plist",
                                         "particle_brillo3.plist"};
    for (int j = 0; j < 7; ++j) stars_[j] = addBurst(this, files[j], 110);
    // Replaces a pending stop: with ribbons and stars together, both stop
    // after the stars' time.
    scheduleOnce([this](float) { fun_stop_particles(); }, 2.5f, "fun_stop_particles");
}

void ObjectsIntoShadows::fun_stop_particles() {
    // stars_ holds null pointers until the first star burst, so the loop must not run in a round
    // without one. The same goes for ribbons_ below.
    if (starsShown_) {
        for (ParticleSystem* star : stars_) star->stopSystem();
    }
    // Ribbons only ever fly with balloons.
    if (balloonsShown_) {
        for (ParticleSystem* ribbon : ribbons_) ribbon->stopSystem();
    }
}

void ObjectsIntoShadows::fun_balloon_pop() {
    // Input stays off until the pieces are gone, so no second pop can begin while this one is
    // running.
    SetAllInput(false);
    const std::string& stem = str_balloons_name[poppedColour_];
    for (int j = 0; j < 4; ++j) {
        // The pieces of one colour are numbered 1 to 4 after its stem, so j = 0 loads the image
        // ending in 1.
        fragments_[j] = Sprite::create(stem + std::to_string(j + 1) + ".png");
        fragments_[j]->setPosition(poppedPosition_);
        addChild(fragments_[j]);
    }
    fragments_[0]->setScale(0.7f);

    // The callbacks run later and copy these pointers, so they keep to this pop's pieces whatever
    // fragments_ holds by then.
    Sprite* pieces[4] = {fragments_[0], fragments_[1], fragments_[2], fragments_[3]};
    runAction(Sequence::create(CallFunc::create([pieces] {
                                   // The pieces fly apart diagonally, 20 sideways and 50 up or
                                   // down, in 0.1 s. The delay that follows is just as long, so
                                   // they vanish as they arrive.
                                   const Vec2 scatter[4] = {{20, 50}, {20, -50}, {-20, 50}, {-20, -50}};
                                   for (int j = 0; j < 4; ++j) pieces[j]->runAction(MoveBy::create(0.1, scatter[j]));
                               }),
                               DelayTime::create(0.1), CallFunc::create([pieces] {
                                   for (Sprite* piece : pieces) piece->setScale(0);
                                   // Input comes back only when this sequence reaches its end. A
                                   // change that stops the layer's actions midway must switch it
                                   // on again itself.
                                   SetAllInput(true);
                               })));
}
