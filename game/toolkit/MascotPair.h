// SPDX-License-Identifier: GPL-3.0-or-later
// The mascot pair: a boy on the left and a girl on the right, each on a
// ground shadow. They walk in from outside the screen, then keep themselves
// alive with a random expression (now and then a giggle) every second. The
// activities make them react to the child's moves (a one-off expression,
// sometimes spoken) and jump when the child has finished.
//
// Every sound the pair may have to cut is kept by its effect id: each new
// expression stops the ones of its child, and leaving the scene stops them
// all (a looping bell or cheer never follows the child out).
#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class MascotPair : public engine::Layer {
public:
    static MascotPair* create() { return engine::create<MascotPair>(); }
    bool init() override;
    void onExit() override;
    void describe(engine::NodeDescription& description) const override {
        Layer::describe(description);
        description.className = "Common_Charcter";
    }

    // The walk-in (0.1 s after creation), then an expression every second.
    void ComeTwoChar();
    void BoyRandom_Exp();
    void GirlRandom_Exp();

    // A one-off reaction; a type outside the table only restarts the
    // random expressions.
    void BoyOneTimeUseEXP(int type);
    void GirlOneTimeUseEXP(int type);

    // The celebration: both jump; the girl cheers under two bursts.
    void BoyJump();
    void GirlsJump();

    // -- What the layer shows, for tests and the state dump.
    engine::SkeletonAnimation* boy() const { return boy_; }
    engine::SkeletonAnimation* girl() const { return girl_; }
    engine::Sprite* boyShadow() const { return boyShadow_; }
    engine::Sprite* girlShadow() const { return girlShadow_; }

    // All expressions play on this track.
    static constexpr int Track = 1;

private:
    void stopBoySounds();
    void stopGirlSounds();
    void scheduleBoyRandom();
    void scheduleGirlRandom();

    engine::SkeletonAnimation* boy_ = nullptr;
    engine::SkeletonAnimation* girl_ = nullptr;
    engine::Sprite* boyShadow_ = nullptr;
    engine::Sprite* girlShadow_ = nullptr;
    int boyTalk_ = 0, boyShort_ = 0, boyBell_ = 0;
    int girlShort_ = 0, girlCheer_ = 0, girlTalk_ = 0;
};
