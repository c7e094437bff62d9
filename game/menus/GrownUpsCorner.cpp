// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/GrownUpsCorner.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/actions/IntervalActions.h"
#include "engine/app/Kiosk.h"
#include "engine/app/ParentsFile.h"
#include "engine/app/Shutdown.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/Placeholders.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "game/menus/CornerTexts.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/menus/SessionTimer.h"
#include "game/toolkit/Captions.h"
#include "game/toolkit/SoundCues.h"

using namespace engine;

namespace {

// The board's writing area is Corner_board.png inside its wooden frame. The
// texts' lengths depend on the language, so the panel is laid out from the
// top and the bottom inwards and the rows of choices share what is left.
constexpr float kFrame = 32;
constexpr float kGap = 8;
constexpr float kLabelInset = 12, kChoicesInset = 246;  // from the area's left edge
constexpr float kChoiceGap = 8;
constexpr float kChipShadow = 9;  // the chips' pictures' bottom rows
// The rows at their fullest: a row this far from the next, the chips a
// little smaller than drawn. Rows closer together take smaller chips.
constexpr float kRowStep = 50, kChipScale = 0.8f;
// A row of many words (the languages) goes on over lines of this many.
constexpr size_t kChipsPerLine = 4;
constexpr float kTextInset = 20;  // the small print's margin
constexpr size_t kProblemsShown = 2;
const char* const kFont = "Arial Rounded MT Bold";
const Color4B kInk{51, 48, 74, 255};
const Color4B kWarning{176, 42, 48, 255};
const Color3B kChosen{58, 141, 222};
const Color3B kFree{255, 255, 255};
const Color3B kQuit{214, 64, 76};

Label* text(Node* parent, const std::string& line, float size, Vec2 at, Color4B colour, Vec2 anchor = {0.5f, 0.5f}) {
    Label* label = Label::createWithSystemFont(line, kFont, size);
    label->setTextColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

// The chip a row's choices are drawn on: narrow for the minutes, wide for words.
const char* chipFor(ParentsFile::Kind kind) {
    switch (kind) {
        case ParentsFile::Kind::Minutes:
            return "Corner_chip_s.png";
        case ParentsFile::Kind::Switch:
            return "Corner_chip_m.png";
        case ParentsFile::Kind::Word:
            return "Corner_chip_l.png";
    }
    return "Corner_chip_m.png";
}

std::string choiceText(ParentsFile::Kind kind, const std::string& value) {
    if (kind == ParentsFile::Kind::Minutes && value != "off") return value;
    return CornerText("choice." + value);
}

int minutesOf(const std::string& value) { return value == "off" ? 0 : std::stoi(value); }

bool hits(const Node* node, Vec2 point) {
    return node && node->isVisible() && node->getBoundingBox().containsPoint(point);
}

// The gate and the corner keep the window's own shape over a squeezed scene.
void unsqueeze(Node* layer) {
    if (Node* parent = layer->getParent(); parent && parent->getScaleX() != 0 && parent->getScaleY() != 0)
        layer->setScale(1 / parent->getScaleX(), 1 / parent->getScaleY());
}

}  // namespace

void GrownUpsCorner::open(Place place) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (Node* child : scene->getChildren())
        if (dynamic_cast<GrownUpsCorner*>(child)) return;
    scene->addChild(GrownUpsCorner::create(place), kZOrder);
}

bool GrownUpsCorner::init(Place place) {
    if (!Layer::init()) return false;
    place_ = place;
    const Size window = Director::getInstance()->getWinSize();
    LayerColor* dim = LayerColor::create(Color4B{20, 16, 40, 190});
    dim->setContentSize(window);
    addChild(dim);
    board_ = Sprite::create("Corner_board.png");
    board_->setPosition(Vec2(window.width / 2, window.height / 2));
    addChild(board_, 1);
    const Rect area = writingArea();
    const float middle = area.midX(), textWidth = area.size.width - 2 * kTextInset;

    // From the top: the title.
    Label* title = text(this, CornerText("title"), 36, Vec2(middle, area.maxY() - kGap), kInk, Vec2(0.5f, 1));
    title->fitWithin(textWidth);
    const float rowsTop = area.maxY() - kGap - title->getContentSize().height * title->getScaleY() - kGap;

    // From the bottom: the buttons, what the game stores, what the parents'
    // file could not say (where a failed save is told as well), and what
    // holds from when.
    const Size button = Sprite::create("Corner_chip_l.png")->getContentSize();
    const float buttonsY = area.minY() + kGap + button.height / 2;
    if (place_ == Place::Rest) {
        const float apart = button.width + 2 * kGap;
        playOn_ = addButton(CornerText("play-on"), Vec2(middle - apart, buttonsY));
        quit_ = addButton(CornerText("quit"), Vec2(middle, buttonsY));
        quit_->setColor(kQuit);
        done_ = addButton(CornerText("done"), Vec2(middle + apart, buttonsY));
    } else {
        done_ = addButton(CornerText("done"), Vec2(middle, buttonsY));
    }
    float y = buttonsY + button.height / 2 + kGap;

    const ParentsFile& parents = ParentsFile::instance();
    const std::string privacy = fillIn(CornerText("privacy"), {{"parents", parents.filePath().string()},
                                                               {"store", Settings::instance().filePath().string()}});
    y = smallPrint(privacy, 15, kInk, y) + kGap;

    std::string problems;
    for (size_t i = 0; i < parents.problems().size() && i < kProblemsShown; ++i)
        problems += (problems.empty() ? "" : "\n") + parents.problems()[i];
    if (parents.problems().size() > kProblemsShown) problems += "\n" + CornerText("more-problems");
    notes_ = text(this, problems.empty() ? "" : CornerText("problems") + " " + problems, 16, Vec2(middle, y), kWarning,
                  Vec2(0.5f, 0));
    notes_->setDimensions(textWidth, 0);
    notes_->setAlignment(TextHAlignment::Center);
    // At least a line, for a failed save to be told in.
    notesHeight_ = std::max(notes_->getContentSize().height, notes_->getLineHeight());
    y += notesHeight_ + kGap;

    y = smallPrint(CornerText("next-start") + "\n" + CornerText("spelling-english"), 16, kInk, y) + kGap;

    // Between them, the rows, as close as they must be to fit.
    size_t lines = 0;
    for (const ParentsFile::Key& key : ParentsFile::keys()) lines += linesOf(key);
    const float chipHeight = Sprite::create("Corner_chip_m.png")->getContentSize().height;
    const float step = std::min(kRowStep, (rowsTop - y) / (float(lines - 1) + chipHeight * kChipScale / kRowStep));
    const float scale = kChipScale * step / kRowStep;
    float row = rowsTop - chipHeight * scale / 2;
    for (const ParentsFile::Key& key : ParentsFile::keys()) row = addRow(key, row, step, scale) - step;

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, InputEvent*) { return touchBegan(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void GrownUpsCorner::onEnter() {
    Layer::onEnter();
    unsqueeze(this);
}

Rect GrownUpsCorner::writingArea() const {
    const Rect box = board_->getBoundingBox();
    return Rect(box.minX() + kFrame, box.minY() + kFrame, box.size.width - 2 * kFrame, box.size.height - 2 * kFrame);
}

float GrownUpsCorner::smallPrint(const std::string& line, float size, Color4B colour, float bottom) {
    const Rect area = writingArea();
    Label* label = text(this, line, size, Vec2(area.midX(), bottom), colour, Vec2(0.5f, 0));
    label->setDimensions(area.size.width - 2 * kTextInset, 0);
    label->setAlignment(TextHAlignment::Center);
    label->setOpacity(190);
    return bottom + label->getContentSize().height;
}

size_t GrownUpsCorner::linesOf(const ParentsFile::Key& key) {
    // Words more than a line holds (the languages, by their own names) go
    // on over lines of their own.
    if (key.kind != ParentsFile::Kind::Word || key.choices.size() <= kChipsPerLine) return 1;
    return (key.choices.size() + kChipsPerLine - 1) / kChipsPerLine;
}

float GrownUpsCorner::addRow(const ParentsFile::Key& key, float y, float step, float scale) {
    const Rect area = writingArea();
    const float labelX = area.minX() + kLabelInset, choicesX = area.minX() + kChoicesInset;
    Label* name = text(this, CornerText(std::string("setting.") + key.name), 26, Vec2(labelX, y), kInk, Vec2(0, 0.5f));
    name->fitWithin(choicesX - labelX - kChoiceGap, step);
    const bool lines = linesOf(key) > 1;
    float x = choicesX;
    for (size_t i = 0; i < key.choices.size(); ++i) {
        if (lines && i > 0 && i % kChipsPerLine == 0) {
            x = choicesX;
            y -= step;
        }
        // The many words take the middle chip.
        Sprite* chip = Sprite::create(lines ? "Corner_chip_m.png" : chipFor(key.kind));
        const Size size = chip->getContentSize();
        chip->setScale(scale);
        chip->setPosition(Vec2(x + scale * size.width / 2, y));
        addChild(chip, 1);
        choices_.push_back({key.name, key.choices[i], chip, chipLabel(chip, choiceText(key.kind, key.choices[i]), 24)});
        x += scale * size.width + kChoiceGap;
    }
    show(key.name);
    return y;
}

Label* GrownUpsCorner::chipLabel(Sprite* chip, const std::string& line, float size) {
    // The button part of a chip, above its shadow, less a margin.
    const Size chipSize = chip->getContentSize();
    const Size room(chipSize.width - 2 * kGap, chipSize.height - kChipShadow - 2 * kGap);
    Label* label = text(chip, line, size, Vec2(chipSize.width / 2, chipSize.height / 2 + 3), kInk);
    // A long name goes over lines as wide as its widest word, and is made
    // smaller to stay on its chip.
    if (label->getContentSize().width > room.width && line.find(' ') != std::string::npos) {
        float widest = 0;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            label->setString(word);
            widest = std::max(widest, label->getContentSize().width);
        }
        label->setString(line);
        label->setDimensions(std::max(widest, room.width), 0);
        label->setAlignment(TextHAlignment::Center);
    }
    label->fitWithin(room.width, room.height);
    return label;
}

Sprite* GrownUpsCorner::addButton(const std::string& line, Vec2 at) {
    Sprite* button = Sprite::create("Corner_chip_l.png");
    button->setPosition(at);
    button->setColor(kChosen);
    addChild(button, 1);
    chipLabel(button, line, 26)->setTextColor(Color4B{255, 255, 255, 255});
    return button;
}

Sprite* GrownUpsCorner::choice(const std::string& key, const std::string& value) const {
    for (const Choice& c : choices_)
        if (c.key == key && c.value == value) return c.button;
    return nullptr;
}

bool GrownUpsCorner::chosen(const std::string& key, const std::string& value) const {
    return ParentsFile::instance().saved(key) == value;
}

void GrownUpsCorner::show(const std::string& key) {
    for (const Choice& c : choices_) {
        if (c.key != key) continue;
        const bool on = chosen(c.key, c.value);
        c.button->setColor(on ? kChosen : kFree);
        c.label->setTextColor(on ? Color4B{255, 255, 255, 255} : kInk);
    }
}

void GrownUpsCorner::choose(const Choice& c) {
    std::string error;
    if (!ParentsFile::instance().save(c.key, c.value, error)) {
        notes_->setString(CornerText("cannot-save") + " " + error);
        notes_->fitWithin(notes_->getDimensions().width, notesHeight_);
        return;
    }
    TapSound();
    show(c.key);
    // What can change at once does; the window and kiosk wait for the next start.
    Audio& audio = Audio::instance();
    if (c.key == "music") {
        music = c.value == "on" ? 1 : 0;
        audio.setBackgroundMusicVolume(float(music));
    } else if (c.key == "speech") {
        effects = c.value == "on" ? 1 : 0;
        audio.setEffectsVolume(float(effects));
    } else if (c.key == "timer") {
        SessionTimer::instance().newPeriod(minutesOf(c.value));
    } else if (c.key == "captions") {
        Captions::show(c.value == "on");
    } else if (c.key == "language") {
        // The game's store keeps the choice too, as it always has.
        const languages::Language* chosen = FindLanguage(c.value);
        Settings::instance().setBool("IsLocalAppLanguage", chosen != nullptr);
        if (chosen) Settings::instance().setInt("MyMultiLanguageID", chosen->id);
        Settings::instance().flush();
    }
}

bool GrownUpsCorner::touchBegan(Touch* touch) {
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    for (const Choice& c : choices_) {
        if (!hits(c.button, point)) continue;
        choose(c);
        return true;
    }
    if (hits(done_, point)) {
        TapSound();
        close();
    } else if (hits(playOn_, point)) {
        TapSound();
        SessionTimer::instance().newPeriod(minutesOf(ParentsFile::instance().saved("timer")));
        close();
        Director::getInstance()->replaceScene(TransitionFade::create(0.6, LevelScreen::createScene()));
    } else if (hits(quit_, point)) {
        requestStop();
    }
    return true;
}

// The corner leaves from inside its own handler: it stays alive to the end
// of the frame.
void GrownUpsCorner::close() {
    Node* parent = getParent();
    retain();
    autorelease();
    removeFromParent();
    if (parent && !parent->getChildren().empty())
        if (auto* title = dynamic_cast<MainScreen*>(parent->getChildren().front())) title->ShowAudioSwitches();
}

bool GrownUpsMark::init(GrownUpsCorner::Place place) {
    if (!Layer::init()) return false;
    place_ = place;
    const Size window = Director::getInstance()->getWinSize();
    mark_ = Sprite::create("Corner_mark.png");
    mark_->setPosition(Vec2(window.width - 44, window.height - 44));
    mark_->setOpacity(170);
    addChild(mark_);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, InputEvent*) {
        if (finger_ >= 0 || !hits(mark_, convertToNodeSpace(touch->getLocation()))) return false;
        finger_ = touch->getId();
        mark_->runAction(ScaleTo::create(kHoldSeconds, 1.4f));
        scheduleOnce(
            [this](float) {
                const GrownUpsCorner::Place place = place_;
                letGo();
                askParentalGate([place] { GrownUpsCorner::open(place); });
            },
            float(kHoldSeconds), "hold");
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, InputEvent*) {
        if (touch->getId() == finger_ && !hits(mark_, convertToNodeSpace(touch->getLocation()))) letGo();
    };
    listener->onTouchEnded = [this](Touch* touch, InputEvent*) {
        if (touch->getId() == finger_) letGo();
    };
    listener->onTouchCancelled = listener->onTouchEnded;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // The title squeezes its scene a frame after it starts: the mark keeps its shape.
    schedule([this](float) { unsqueeze(this); }, 0, "shape");
    return true;
}

void GrownUpsMark::letGo() {
    finger_ = -1;
    unschedule("hold");
    mark_->stopAllActions();
    mark_->setScale(1);
}
