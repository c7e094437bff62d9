// SPDX-License-Identifier: GPL-3.0-or-later
// The mix under speech, on the game's clock: the music and the other
// effects go down as a spoken line starts, stay down through it and through
// a short pause before the next line, and come back after it; the dump
// shows the music's gain beside its volume.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/StateDump.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundLength.h"
#include "engine/platform/FileUtils.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Steps the harness clock through spoken lines and reads getMusicGain at chosen moments: as a line
// starts, near its end, during the hold and during the release. The fixture names the files that
// count as speech and starts the music, and the tests time their steps by the length soundLength
// finds for the line. Ducked is the gain expected under speech, turned from decibels into an
// amplitude factor by 10^(dB/20); -20 dB, for example, would give 0.1.
const float Ducked = float(std::pow(10.0, Ducking::MusicDepthDb / 20));

// An application that does nothing, there because dumpState needs one as an argument.
struct Silent : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DuckingTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio.setSpeech({"good job.mp3", "very good.mp3"});
        audio.playBackgroundMusic("level screen.mp3");
    }
    // Audio is a single shared instance, so the speech names would otherwise carry over into the
    // next test.
    void TearDown() override { audio.setSpeech({}); }

    static double lengthOf(const std::string& file) {
        // A file that can't be read becomes an empty string, for which soundLength returns a
        // negative number.
        return soundLength(FileUtils::readFile(file).value_or(std::string()));
    }

    // Declared before `audio`, so the harness is built before the Audio instance is fetched.
    harness::Harness h;
    Audio& audio = Audio::instance();
};

}  // namespace

TEST_F(DuckingTest, TheMusicGoesDownForALineAndComesBackAfterIt) {
    const double line = lengthOf("good job.mp3");
    // Catches a missing file too, and keeps the step of `line - 0.05` below positive.
    ASSERT_GT(line, 0.3);
    EXPECT_FLOAT_EQ(audio.getMusicGain(), 1.0f);
    audio.playEffect("good job.mp3");
    EXPECT_FLOAT_EQ(audio.getMusicGain(), Ducked) << "down as the line starts";
    h.advance(line - 0.05);
    EXPECT_FLOAT_EQ(audio.getMusicGain(), Ducked) << "down to the line's last word";
    // The steps now add up to the line plus HoldSeconds less 0.05, just short of the end of the
    // hold.
    h.advance(0.05 + Ducking::HoldSeconds - 0.05);
    EXPECT_FLOAT_EQ(audio.getMusicGain(), Ducked) << "held a moment after it";
    // The first 0.05 finishes the hold, the rest lands half way through the release.
    h.advance(0.05 + Ducking::ReleaseSeconds / 2);
    EXPECT_GT(audio.getMusicGain(), Ducked * 1.5f);
    EXPECT_LT(audio.getMusicGain(), 0.9f) << "coming back, not jumping";
    h.advance(Ducking::ReleaseSeconds / 2 + 0.05);
    EXPECT_FLOAT_EQ(audio.getMusicGain(), 1.0f);
}

TEST_F(DuckingTest, LinesSaidCloseTogetherKeepTheMusicDownBetweenThem) {
    audio.playEffect("good job.mp3");
    h.advance(lengthOf("good job.mp3") + 0.2);
    audio.playEffect("very good.mp3");
    float highest = 0;
    // Reads the gain before stepping, so the first sample is the moment the second line starts; a
    // single frame with a higher gain would show in the maximum.
    for (int frame = 0; frame < 30; ++frame, h.frame()) highest = std::max(highest, audio.getMusicGain());
    EXPECT_FLOAT_EQ(highest, Ducked) << "no pumping between the lines";
}

TEST_F(DuckingTest, OnlySpeechDucksAndAStoppedLineLetsGo) {
    audio.playEffect("particle 1.mp3");
    EXPECT_FLOAT_EQ(audio.getMusicGain(), 1.0f) << "an effect is not speech";
    const int id = audio.playEffect("good job.mp3", true);
    h.advance(5);
    EXPECT_FLOAT_EQ(audio.getMusicGain(), Ducked) << "a looping line holds the music down";
    audio.stopEffect(id);
    h.advance(Ducking::HoldSeconds + Ducking::ReleaseSeconds + 0.05);
    EXPECT_FLOAT_EQ(audio.getMusicGain(), 1.0f);
    audio.playEffect("good job.mp3");
    audio.stopAllEffects();
    // The line was stopped in the same instant it began, so hold and release are the longest the
    // gain may take, whatever the length of the file.
    h.advance(Ducking::HoldSeconds + Ducking::ReleaseSeconds + 0.05);
    EXPECT_FLOAT_EQ(audio.getMusicGain(), 1.0f);
}

TEST_F(DuckingTest, TheDumpShowsTheMusicGainBesideItsVolume) {
    Silent app;
    audio.setBackgroundMusicVolume(0.5f);
    audio.playEffect("good job.mp3");
    h.frame();
    const nlohmann::json state = dumpState(app, h.time());
    EXPECT_FLOAT_EQ(state["audio"]["musicVolume"].get<float>(), 0.5f);
    // The dump gives volume times ducking, while getMusicGain gives the ducking factor alone.
    EXPECT_FLOAT_EQ(state["audio"]["musicGain"].get<float>(), 0.5f * Ducked);
}

TEST(SoundLength, HeadersThatAreNeitherMp3NorWavHaveNoLength) {
    // The explicit length of 12 keeps the zero bytes, where a plain literal would end at the first
    // of them. The run of 0xff bytes starts like an MP3 frame sync but carries a bitrate index
    // that isn't allowed.
    for (const std::string& bytes : {std::string(), std::string("RIFF\0\0\0\0WAVE", 12), std::string(500, '\xff'),
                                     FileUtils::readFile(harness::fixture("render/quadrants.png")).value_or("")})
        EXPECT_LT(soundLength(bytes), 0) << bytes.size() << " bytes";
    EXPECT_DOUBLE_EQ(soundLength(FileUtils::readFile(harness::fixture("render/beep.wav")).value_or("")), 0.1)
        << "800 samples at 8 kHz";
}
