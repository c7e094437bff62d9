// SPDX-License-Identifier: GPL-3.0-or-later
// A running scene with one node at (100, 100), driven by the director's
// clock in frames, for action tests.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/Harness.h"

struct ActionBench {
    harness::Harness h;
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* node = engine::Sprite::create();

    ActionBench() {
        node->setPosition(100, 100);
        scene->addChild(node);
        engine::Director::getInstance()->runWithScene(scene);
    }

    engine::Action* run(engine::Action* action) { return node->runAction(action); }

    // Steps whole frames of `dt` until `seconds` have passed.
    void advance(double seconds, double dt = 1.0 / 60) {
        long frames = std::lround(seconds / dt);
        for (long i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
    }
};

// A user-defined interval action that writes down what the engine does
// with it.
class Recorder : public engine::ActionInterval {
public:
    static Recorder* create(double duration, std::vector<std::string>* log) {
        return engine::create<Recorder>(duration, log);
    }
    bool init(double duration, std::vector<std::string>* log) {
        log_ = log;
        return initWithDuration(duration);
    }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        log_->push_back("start");
    }
    void update(float fraction) override {
        if (fraction == 1) log_->push_back("end");
    }
    void stop() override {
        log_->push_back("stop");
        ActionInterval::stop();
    }
    Recorder* clone() const override { return create(duration_, log_); }
    Recorder* reverse() const override { return clone(); }

private:
    std::vector<std::string>* log_ = nullptr;
};
