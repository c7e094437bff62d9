// SPDX-License-Identifier: GPL-3.0-or-later
// Instant and timed actions that put sounds, image swaps, tag, z-order and
// skeleton animation changes at an exact point of a sequence. Each has
// duration 0 unless one is given, so a sequence passes through it in one
// step.
#pragma once

#include <string>

#include "engine/actions/Action.h"

// Plays a file when started; stopping the action (its duration elapsed in a
// sequence, or the node's actions stopped) stops the sound.
class SoundAction : public engine::ActionInterval {
public:
    static SoundAction* create(const std::string& file, float duration, int loop);
    bool init(const std::string& file, float duration, int loop);
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}
    void stop() override;
    SoundAction* clone() const override;
    SoundAction* reverse() const override;
    const std::string& getFileName() const { return file_; }
    int getID() const { return id_; }
    int getIDD() const { return loop_; }

private:
    std::string file_;
    int id_ = 0;
    int loop_ = 0;
};

// After the given delay, the target sprite shows the image and keeps it.
class ImageChange : public engine::ActionInterval {
public:
    static ImageChange* create(const std::string& file, float duration = 0);
    bool init(const std::string& file, float duration);
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}
    ImageChange* clone() const override;
    ImageChange* reverse() const override { return clone(); }
    const std::string& getFileName() const { return file_; }

private:
    std::string file_;
};

class TagChange : public engine::ActionInterval {
public:
    static TagChange* create(unsigned tag);
    bool init(unsigned tag);
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}
    TagChange* clone() const override { return create(newTag_); }
    TagChange* reverse() const override { return clone(); }

private:
    unsigned newTag_ = 0;  // given to the target; the action keeps its own tag
};

class ZorderLocal : public engine::ActionInterval {
public:
    static ZorderLocal* create(unsigned z);
    bool init(unsigned z);
    void startWithTarget(engine::Node* target) override;
    void update(float) override {}
    ZorderLocal* clone() const override { return create(z_); }
    ZorderLocal* reverse() const override { return clone(); }

private:
    unsigned z_ = 0;
};
