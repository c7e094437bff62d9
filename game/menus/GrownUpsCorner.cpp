// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/GrownUpsCorner.h"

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

// The panel in the 1024 x 768 design space.
constexpr float kRowsTop = 634, kRowStep = 50, kLabelX = 96, kChoicesX = 330, kChoiceGap = 8;
// The chips a little smaller than drawn, so every row fits the board.
constexpr float kChipScale = 0.8f;
// A row of many words (the languages) goes on over lines of this many.
constexpr size_t kChipsPerLine = 4;
constexpr float kButtonsY = 78;
constexpr float kTextWidth = 800;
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
    Sprite* board = Sprite::create("Corner_board.png");
    board->setPosition(Vec2(window.width / 2, window.height / 2));
    addChild(board, 1);
    text(this, CornerText("title"), 40, Vec2(window.width / 2, 694), kInk);

    float y = kRowsTop;
    for (const ParentsFile::Key& key : ParentsFile::keys()) y = addRow(key.name, key.choices, y) - kRowStep;
    text(this, CornerText("next-start"), 17, Vec2(window.width / 2, y + 20), kInk)->setOpacity(190);
    text(this, CornerText("spelling-english"), 17, Vec2(window.width / 2, y), kInk)->setOpacity(190);
    y -= 12;

    // What the file could not say, and where a failed save would be told.
    const ParentsFile& parents = ParentsFile::instance();
    std::string problems;
    for (size_t i = 0; i < parents.problems().size() && i < kProblemsShown; ++i)
        problems += (problems.empty() ? "" : "\n") + parents.problems()[i];
    if (parents.problems().size() > kProblemsShown) problems += "\n" + CornerText("more-problems");
    notes_ = text(this, problems.empty() ? "" : CornerText("problems") + " " + problems, 17,
                  Vec2(window.width / 2, y + 2), kWarning, Vec2(0.5f, 1));
    notes_->setDimensions(kTextWidth, 0);
    notes_->setAlignment(TextHAlignment::Center);

    std::string privacy = CornerText("privacy");
    privacy.replace(privacy.find("%parents"), 8, parents.filePath().string());
    privacy.replace(privacy.find("%store"), 6, Settings::instance().filePath().string());
    Label* stored = text(this, privacy, 15, Vec2(window.width / 2, 166), kInk, Vec2(0.5f, 1));
    stored->setDimensions(kTextWidth, 0);
    stored->setAlignment(TextHAlignment::Center);

    if (place_ == Place::Rest) {
        playOn_ = addButton("Corner_chip_l.png", CornerText("play-on"), Vec2(window.width / 2 - 262, kButtonsY));
        quit_ = addButton("Corner_chip_l.png", CornerText("quit"), Vec2(window.width / 2, kButtonsY));
        quit_->setColor(kQuit);
        done_ = addButton("Corner_chip_l.png", CornerText("done"), Vec2(window.width / 2 + 262, kButtonsY));
    } else {
        done_ = addButton("Corner_chip_l.png", CornerText("done"), Vec2(window.width / 2, kButtonsY));
    }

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

float GrownUpsCorner::addRow(const std::string& key, const std::vector<std::string>& values, float y) {
    text(this, CornerText("setting." + key), 26, Vec2(kLabelX, y), kInk, Vec2(0, 0.5f));
    const ParentsFile::Key* described = nullptr;
    for (const ParentsFile::Key& k : ParentsFile::keys())
        if (key == k.name) described = &k;
    // Words more than a line holds (the languages, by their own names)
    // take the middle chip, four to a line.
    const bool lines = described->kind == ParentsFile::Kind::Word && values.size() > kChipsPerLine;
    float x = kChoicesX;
    for (size_t i = 0; i < values.size(); ++i) {
        if (lines && i > 0 && i % kChipsPerLine == 0) {
            x = kChoicesX;
            y -= kRowStep;
        }
        Sprite* chip = Sprite::create(lines ? "Corner_chip_m.png" : chipFor(described->kind));
        const Size size = chip->getContentSize();
        chip->setScale(kChipScale);
        chip->setPosition(Vec2(x + kChipScale * size.width / 2, y));
        addChild(chip, 1);
        Label* label =
            text(chip, choiceText(described->kind, values[i]), 24, Vec2(size.width / 2, size.height / 2 + 3), kInk);
        // A long name is made smaller to stay on its chip.
        const float room = size.width - 16;
        if (label->getContentSize().width > room) label->setScale(room / label->getContentSize().width);
        choices_.push_back({key, values[i], chip, label});
        x += kChipScale * size.width + kChoiceGap;
    }
    show(key);
    return y;
}

Sprite* GrownUpsCorner::addButton(const std::string& picture, const std::string& line, Vec2 at) {
    Sprite* button = Sprite::create(picture);
    button->setPosition(at);
    button->setColor(kChosen);
    addChild(button, 1);
    const Size size = button->getContentSize();
    text(button, line, 26, Vec2(size.width / 2, size.height / 2 + 3), Color4B{255, 255, 255, 255});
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
