// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Records what reaches the sound card.
struct Card : AudioBackend {
    // Borrowed from the test, so the vector has to outlive the last call made to this card.
    std::vector<std::string>* played;
    explicit Card(std::vector<std::string>* log) : played(log) {}
    bool playEffect(int, const std::string& path, bool, float, float, float, bool) override {
        // Returning true tells the caller that the sound was accepted; the path is the only
        // argument the log keeps.
        played->push_back("effect " + path);
        return true;
    }
    void stopEffect(int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    bool isEffectPlaying(int) const override { return false; }
    bool playMusic(const std::string& path, bool loop) override {
        // The loop flag becomes part of the text, so a looping start and a single one give
        // different entries.
        played->push_back(std::string(loop ? "music loop " : "music once ") + path);
        return true;
    }
    void stopMusic() override { played->push_back("music stop"); }
    void setMusicVolume(float) override {}
};

bool endsWith(const std::string& text, const std::string& tail) {
    // The size check has to come first: with a text of 3 characters and a tail of 5, the
    // subtraction would wrap round to a huge position and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// The window opens the sound card only after its first frame; a scene that
// starts its music before that must still be heard.
TEST(AudioBackend, MusicAskedForBeforeTheCardOpensPlaysOnIt) {
    harness::Harness h;
    Audio& audio = Audio::instance();
    audio.playBackgroundMusic("main screen.mp3");
    std::vector<std::string> played;
    audio.setBackend(std::make_unique<Card>(&played));
    ASSERT_EQ(played.size(), 1u);
    // Only the two ends of the entry are checked, so a folder in front of the file name doesn't
    // matter.
    EXPECT_TRUE(played[0].starts_with("music loop ")) << played[0];
    EXPECT_TRUE(endsWith(played[0], "main screen.mp3")) << played[0];
    // `played` is destroyed before the harness, so the card that writes to it is taken out first.
    audio.setBackend(nullptr);
}

TEST(AudioBackend, StoppedMusicAndPastEffectsStaySilentOnANewCard) {
    harness::Harness h;
    Audio& audio = Audio::instance();
    audio.playBackgroundMusic("main screen.mp3");
    audio.stopBackgroundMusic();
    audio.playEffect("bell.mp3");
    std::vector<std::string> played;
    audio.setBackend(std::make_unique<Card>(&played));
    // An empty log also rules out a "music stop" entry, which Card would write if stopMusic
    // reached it.
    EXPECT_TRUE(played.empty());
    audio.setBackend(nullptr);
}
