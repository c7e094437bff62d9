// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL_mixer back end on SDL's dummy audio driver (no sound card needed):
// ids stay valid while their effect plays, stopping frees them, a large
// burst still plays every effect, and files that can't be decoded are
// refused.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/SdlAudio.h"
#include "engine/audio/SoundLength.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/harness/Harness.h"

using namespace engine;

namespace {

// Drives SdlAudio directly, with ids chosen by the tests instead of by the Audio facade. The
// fixture opens the back end before each test and closes it afterwards, and its tests use looping
// beeps where an effect must not end by itself. The last test works without the fixture: it opens
// the Buffer output and pulls the mix through render, counting frames until the id is free, so its
// result doesn't depend on real time.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when audio is opened, so it has to be set before open; the 1
        // replaces a value that is already there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlAudio::open();
        ASSERT_NE(audio, nullptr) << "the dummy driver always opens";
    }
    void TearDown() override {
        // The back end is closed while the variable still names the driver it was opened with.
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    std::unique_ptr<SdlAudio> audio;
    const std::string beep = harness::fixture("render/beep.wav");
};

TEST_F(SdlAudioTest, LoopingEffectPlaysUntilStopped) {
    // The beep lasts only 0.1 s, so without the loop it could end between two checks.
    ASSERT_TRUE(audio->playEffect(7, beep, true, 1, -0.5f, 0.8f, false));
    EXPECT_TRUE(audio->isEffectPlaying(7));
    EXPECT_FALSE(audio->isEffectPlaying(8));
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(7)) << "a paused effect keeps its id";
    audio->resumeAllEffects();
    audio->stopEffect(7);
    EXPECT_FALSE(audio->isEffectPlaying(7));
}

TEST_F(SdlAudioTest, BurstPlaysEveryEffectAndStopAllEndsEveryOne) {
    const int burst = 40;
    // Looping keeps the early effects alive while the later ones start, so voiceCount can be
    // compared with the whole burst.
    for (int id = 1; id <= burst; ++id) ASSERT_TRUE(audio->playEffect(id, beep, true, 1, 0, 1, false)) << id;
    EXPECT_EQ(audio->voiceCount(), size_t(burst));
    for (int id = 1; id <= burst; ++id) EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
    audio->stopAllEffects();
    for (int id = 1; id <= burst; ++id) EXPECT_FALSE(audio->isEffectPlaying(id)) << id;
    // Shows that stopping everything leaves the back end able to start new effects.
    EXPECT_TRUE(audio->playEffect(burst + 1, beep, true, 1, 0, 1, false));
    EXPECT_TRUE(audio->isEffectPlaying(burst + 1));
}

TEST_F(SdlAudioTest, UndecodableFilesAreRefusedAndLoggedOnce) {
    const std::string junk = harness::fixture("render/quadrants.png");
    LogCapture log;
    EXPECT_FALSE(audio->playEffect(1, junk, false, 1, 0, 1, false));
    EXPECT_FALSE(audio->playEffect(2, junk, false, 1, 0, 1, false));
    EXPECT_FALSE(audio->isEffectPlaying(1));
    // Two refusals of the same file leave one line. The count is taken before playMusic gets the
    // same file, so that call can't change it.
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_FALSE(audio->playMusic(junk, true));
    EXPECT_TRUE(audio->playMusic(beep, true));
}

}  // namespace

// The facade ducks for as long as a line's header says it plays; the mixer
// must end the line then too.
TEST(SdlAudioBuffer, ALineEndsInTheMixWhenItsHeaderSaysItDoes) {
    harness::Harness h;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudio> audio = SdlAudio::open(SdlAudio::Output::Buffer);
    ASSERT_NE(audio, nullptr);
    for (const char* file : {"good job.mp3", "Please try again.mp3", "other button.wav"}) {
        const std::string path = FileUtils::fullPath(file);
        ASSERT_FALSE(path.empty()) << file;
        ASSERT_TRUE(audio->playEffect(1, path, false, 1, 0, 1, true)) << file;
        // 64 stereo frames, with two samples to a frame.
        std::vector<int16_t> block(2 * 64);
        size_t frames = 0;
        // The limit of ten seconds of sound makes a line that never ends fail the comparison below
        // instead of hanging the test.
        for (; audio->isEffectPlaying(1) && frames < size_t(audio->rate()) * 10; frames += 64)
            audio->render(block.data(), 64);
        // Frames are counted in steps of 64, which is about 1.5 ms at 44,100 frames a second and
        // so well inside the tolerance of 0.03 s.
        EXPECT_NEAR(double(frames) / audio->rate(), soundLength(FileUtils::readFile(path).value_or("")), 0.03) << file;
    }
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
}
