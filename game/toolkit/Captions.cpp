// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/Captions.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/text/Label.h"
#include "game/app/Language.h"

using namespace engine;

namespace {

bool captionsOn = false;
const char* const kName = "Captions";
// Above everything a scene draws, the parental gate included.
constexpr int kZ = 100000;
// What the global update is scheduled under.
const int kTarget = 0;

// A caption starts with a capital where its first letter has one in ASCII.
std::string asCaption(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

void Captions::show(bool on) {
    captionsOn = on;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->unscheduleUpdate(&kTarget);
    if (!on) return;
    // Each scene gets its captions the frame it runs.
    scheduler->scheduleUpdate(
        [](float) {
            Scene* scene = Director::getInstance()->getRunningScene();
            if (scene && !scene->getChildByName(kName)) scene->addChild(Captions::create(), kZ);
        },
        &kTarget, 0, false);
}

bool Captions::shown() { return captionsOn; }

bool Captions::init() {
    if (!Node::init()) return false;
    setName(kName);
    scheduleUpdate();
    return true;
}

void Captions::update(float) {
    std::vector<Audio::SpokenLine> lines;
    if (captionsOn)
        for (const Audio::SpokenLine& line : Audio::instance().speakingNow())
            if (!SpokenText(line.file).empty()) lines.push_back(line);
    if (lines.size() > std::size_t(MaxPlates)) lines.erase(lines.begin(), lines.end() - MaxPlates);
    std::vector<int> ids;
    for (const Audio::SpokenLine& line : lines) ids.push_back(line.id);
    if (ids == showing_) return;
    showing_ = ids;
    removeAllChildren();
    // The newest at the bottom, the ones before it above.
    float y = Gap;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        Label* text = Label::createWithSystemFont(asCaption(SpokenText(line->file)), "Arial Rounded MT Bold", 28,
                                                  Size(), TextHAlignment::Center);
        text->setTextColor(Color4B(255, 255, 255, 255));
        const float scale = std::min(1.0f, MaxWidth / std::max(1.0f, text->getContentSize().width));
        text->setScale(scale);
        const float width = text->getContentSize().width * scale + 32;
        LayerColor* plate = LayerColor::create(Color4B(0, 0, 0, 215));
        plate->setContentSize(Size(width, PlateHeight));
        plate->setPosition(512 - width / 2, y);
        text->setPosition(width / 2, PlateHeight / 2);
        plate->addChild(text);
        addChild(plate);
        y += PlateHeight + Gap;
    }
}
