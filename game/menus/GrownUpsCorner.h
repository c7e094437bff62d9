// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner: one panel, reached through the parental gate, where
// a parent sets the game up by touch alone: music, speech, the session
// timer, kiosk mode, the window mode and how the picture fills the screen,
// each a row of choices (one per key of the parents' file), written to the
// parents' file at once. Music, speech and the timer change now as well;
// kiosk, the window and the picture hold from the next start. The panel names what the
// file could not say (a slip, or a file that started the game locked down)
// and tells what the game stores and that nothing leaves the device. On
// the rest screen it also leads back to play (a new period) or out.
//
// GrownUpsMark is the way in: a small, quiet key in the corner of the title
// and rest screens that opens the gate when held for kHoldSeconds, so a
// child's taps pass over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/ParentalGate.h"
#include "engine/app/ParentsFile.h"
#include "engine/scene/Scene.h"

namespace engine {
class Label;
class Sprite;
class Touch;
}  // namespace engine

class GrownUpsCorner : public engine::Layer {
public:
    // Where it opens: the rest screen adds the way back to play and out.
    enum class Place { Title, Rest };
    static constexpr int kZOrder = engine::ParentalGate::kZOrder - 1;

    static GrownUpsCorner* create(Place place) { return engine::create<GrownUpsCorner>(place); }
    // Over the running scene (unless one is open already).
    static void open(Place place);
    using Layer::init;
    bool init(Place place);
    void onEnter() override;
    const char* typeName() const override { return "GrownUpsCorner"; }

    // -- What a test (or the state dump) sees
    // The button of `value` in the row of `key` (null when there is none).
    engine::Sprite* choice(const std::string& key, const std::string& value) const;
    bool chosen(const std::string& key, const std::string& value) const;
    engine::Sprite* doneButton() const { return done_; }
    engine::Sprite* playOnButton() const { return playOn_; }
    engine::Sprite* quitButton() const { return quit_; }
    // The problems named, or the reason a save failed.
    engine::Label* notes() const { return notes_; }
    // Where the panel writes, in its own space: the board inside its frame.
    engine::Rect writingArea() const;

private:
    struct Choice {
        std::string key, value;
        engine::Sprite* button;
        engine::Label* label;
    };

    // A block of small print across the board from height `bottom` up; the height of its top.
    float smallPrint(const std::string& text, float size, engine::Color4B colour, float bottom);
    static size_t linesOf(const engine::ParentsFile::Key& key);
    // The row's choices from height y, `step` apart and chips of `scale`; the height of its last line.
    float addRow(const engine::ParentsFile::Key& key, float y, float step, float scale);
    engine::Label* chipLabel(engine::Sprite* chip, const std::string& text, float size);
    engine::Sprite* addButton(const std::string& text, engine::Vec2 at);
    void choose(const Choice& choice);
    void show(const std::string& key);
    void close();
    bool touchBegan(engine::Touch* touch);

    Place place_ = Place::Title;
    engine::Sprite* board_ = nullptr;
    std::vector<Choice> choices_;
    engine::Sprite* done_ = nullptr;
    engine::Sprite* playOn_ = nullptr;
    engine::Sprite* quit_ = nullptr;
    engine::Label* notes_ = nullptr;
    float notesHeight_ = 0;
};

class GrownUpsMark : public engine::Layer {
public:
    static constexpr double kHoldSeconds = 2.0;

    static GrownUpsMark* create(GrownUpsCorner::Place place) { return engine::create<GrownUpsMark>(place); }
    using Layer::init;
    bool init(GrownUpsCorner::Place place);
    const char* typeName() const override { return "GrownUpsMark"; }

    engine::Sprite* mark() const { return mark_; }

private:
    void letGo();

    GrownUpsCorner::Place place_ = GrownUpsCorner::Place::Title;
    engine::Sprite* mark_ = nullptr;
    int finger_ = -1;
};
