// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen: five idle characters, the title, the play button, the
// music and vocal switches and the privacy link.
#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
class Label;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class ParticleSetup;

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create() { return engine::create<MainScreen>(); }
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::InputEvent* event);
    void onTouchesMoved(engine::Touch* touch, engine::InputEvent* event);
    void onTouchesEnded(engine::Touch* touch, engine::InputEvent* event);
    void onKeyReleased(engine::KeyCode key, engine::InputEvent* event);

    engine::Sprite* background() const { return background_; }
    engine::Sprite* title() const { return title_; }
    engine::Sprite* playButton() const { return play_; }
    engine::Sprite* soundButton() const { return sound_; }
    engine::Sprite* vocalButton() const { return vocal_; }
    engine::Label* privacyLabel() const { return privacy_; }
    // The music and vocal buttons as `music` and `effects` are now.
    void ShowAudioSwitches();
    // girl, monkey 1, boy 2, monkey 2, boy 1
    engine::SkeletonAnimation* character(int i) const { return characters_[i]; }

private:
    void sayTitle();
    void EnabledKeyBack();
    void ShowPopup();
    void IdleEffect();
    // The title's sway (the title's action tagged SwayTag), from its start.
    void SwayTitle();
    static constexpr int SwayTag = 8102;
    void Touch_Disable(float seconds);
    void TapCharacter(int i);
    void Play();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* sound_ = nullptr;
    engine::Sprite* vocal_ = nullptr;
    engine::Label* privacy_ = nullptr;
    engine::SkeletonAnimation* characters_[5] = {};
    engine::ParticleSystem* sky_ = nullptr;
    ParticleSetup* particles_ = nullptr;
    // Latest touch in this layer's coordinates, directly comparable with the children's bounding
    // boxes.
    engine::Vec2 location_;
};
