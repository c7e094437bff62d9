// SPDX-License-Identifier: GPL-3.0-or-later
// Captions: a spoken line's text shows on a plate at the bottom while the
// line plays and goes when it ends; lines at once stack, the newest at the
// bottom; no plate covers the home button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "game/toolkit/Captions.h"
#include "tests/game/GameHarness.h"

namespace {

bool startWith(harness::Harness& h, std::vector<std::pair<std::string, std::string>> options) {
    auto app = std::make_unique<AppShell>();
    std::string error;
    for (const auto& [name, value] : options)
        if (!app->applyOption(name, value, error)) return false;
    Host::instance().clear();
    return h.start(std::move(app));
}

// The captions' texts, top to bottom.
std::vector<std::string> captionTexts(const harness::Harness& h) {
    std::vector<std::pair<float, std::string>> found;
    for (engine::Node* n : h.find([](const engine::Node& n) {
             return n.getParent() && n.getParent()->getParent() && n.getParent()->getParent()->getName() == "Captions";
         }))
        if (auto* label = dynamic_cast<engine::Label*>(n))
            found.push_back({label->convertToWorldSpace({0, 0}).y, label->getString()});
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> texts;
    for (const auto& f : found) texts.push_back(f.second);
    return texts;
}

engine::Rect worldRect(const engine::Node& n) {
    const engine::Vec2 a = n.convertToWorldSpace({0, 0});
    const engine::Vec2 b = n.convertToWorldSpace({n.getContentSize().width, n.getContentSize().height});
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace

TEST(Captions, ALineShowsWhileItPlaysAndGoesWhenItEnds) {
    harness::Harness h;
    ASSERT_TRUE(startWith(h, {{"--captions", ""}, {"--language", "de"}, {"--activity", "2"}}));
    h.advance(1.2);  // the title's line starts at 1.0 s
    const auto lines = engine::Audio::instance().speakingNow();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].file, "MATCH THE SIMILER DISHES TOGETHER.mp3");
    EXPECT_EQ(captionTexts(h), std::vector<std::string>{"Finde die gleichen Teller"});

    // The plate sits in the bottom strip and clear of the home button.
    const std::vector<engine::Node*> plates =
        h.find([](const engine::Node& n) { return n.getParent() && n.getParent()->getName() == "Captions"; });
    ASSERT_EQ(plates.size(), 1u);
    const engine::Rect plate = worldRect(*plates[0]);
    EXPECT_LE(plate.maxY(), 2 * (Captions::PlateHeight + Captions::Gap));
    const std::vector<engine::Node*> home = h.findByFile("level.png");
    ASSERT_FALSE(home.empty());
    for (const engine::Node* button : home) EXPECT_FALSE(plate.intersectsRect(worldRect(*button)));

    h.advance(lines[0].end - h.time() - 0.05);
    EXPECT_EQ(captionTexts(h).size(), 1u);
    h.advance(0.1);
    EXPECT_TRUE(captionTexts(h).empty());
}

TEST(Captions, LinesAtOnceStackNewestAtTheBottom) {
    harness::Harness h;
    ASSERT_TRUE(startWith(h, {{"--captions", ""}, {"--language", "fr"}}));
    h.advance(0.5);
    engine::Audio& audio = engine::Audio::instance();
    audio.playEffect("good job.mp3");
    h.advance(0.1);
    audio.playEffect("WOW .mp3");
    h.advance(0.1);
    EXPECT_EQ(captionTexts(h), (std::vector<std::string>{"Bon travail !", "Waouh !"}));
    audio.playEffect("try again1.mp3");
    h.advance(0.1);
    // Two plates at most: the oldest gives way.
    EXPECT_EQ(captionTexts(h), (std::vector<std::string>{"Waouh !", "Essaie encore"}));
    // A line stopped early takes its caption with it.
    audio.stopAllEffects();
    h.advance(0.1);
    EXPECT_TRUE(captionTexts(h).empty());
}

TEST(Captions, OffUnlessAskedForAndNotForSounds) {
    harness::Harness h;
    ASSERT_TRUE(startWith(h, {{"--activity", "2"}}));
    h.advance(1.5);
    EXPECT_TRUE(h.find([](const engine::Node& n) { return n.getName() == "Captions"; }).empty());

    harness::Harness on;
    ASSERT_TRUE(startWith(on, {{"--captions", ""}}));
    on.advance(0.2);
    engine::Audio::instance().playEffect("Tap button.mp3");
    on.advance(0.05);
    EXPECT_TRUE(captionTexts(on).empty());
    engine::Audio::instance().playEffect("good job.mp3");
    on.advance(0.05);
    EXPECT_EQ(captionTexts(on), std::vector<std::string>{"Good job"});
}
