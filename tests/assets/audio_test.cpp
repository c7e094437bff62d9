// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sounds: every one decodes through SDL_mixer as the game
// loads it and can be heard; the looping ones loop without a seam; spoken
// lines say the words of their names, all at one loudness and none reaching
// full scale; a rebuild with nothing changed makes nothing again.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Plist.h"
#include "game/app/LanguageList.h"
#include "tools/assetgen/audio/Lines.h"
#include "tools/assetgen/audio/Loudness.h"
#include "tools/assetgen/audio/Plan.h"
#include "tools/assetgen/audio/Speech.h"
#include "tools/assetgen/audio/SpeechText.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Po.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using assetgen::audio::Catalogue;
using assetgen::audio::loudnessOf;
using assetgen::audio::planFor;
using assetgen::audio::Sound;
using assetgen::audio::Speaker;
using assetgen::audio::spokenText;

const fs::path kAssets = TOBBOLO_TEST_ASSETS;
const fs::path kSources = fs::path(TOBBOLO_SOURCE_DIR) / "assets";

std::vector<std::string> manifestSounds() {
    auto manifest = assetgen::Manifest::load(kSources / "manifest");
    if (!manifest) return {};
    std::vector<std::string> sounds = manifest->section("sounds"), lines = manifest->section("speech");
    sounds.insert(sounds.end(), lines.begin(), lines.end());
    return sounds;
}

// A fatal assertion cannot be used in a function that returns a value, so a bad plist marks the
// test failed and the caller goes on with an empty catalogue.
Catalogue repoCatalogue() {
    std::string error;
    auto c = assetgen::audio::loadCatalogue(kSources / "AniamationSource.plist", error);
    EXPECT_TRUE(c) << error;
    return c.value_or(Catalogue{});
}

// Decoded samples of one file, mono 16-bit at 44100 Hz, as the mixer holds them.
struct Decoded {
    // Stays false when the mixer cannot load the file, which keeps that case apart from a file
    // that decodes to no samples.
    bool ok = false;
    std::vector<std::int16_t> samples;
    // One channel means one sample per moment: 22050 samples are half a second.
    double seconds() const { return double(samples.size()) / 44100.0; }
};

class DecodedSounds : public ::testing::Test {
protected:
    // Runs once for the suite. Mix_LoadWAV converts to the format of the open device, so decode()
    // depends on the device being opened here first.
    static void SetUpTestSuite() {
        // The dummy driver needs no sound hardware. It has to be set before SDL_Init, which
        // chooses the driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // Signed 16-bit, one channel, 44100 Hz: the layout that decode() and Decoded::seconds()
        // count on.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    static Decoded decode(const std::string& name) {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets / name).c_str());
        if (!chunk) return d;
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen is in bytes, two to a sample. The samples are copied out because the chunk is freed
        // before returning.
        d.samples.assign(s, s + chunk->alen / 2);
        d.ok = true;
        Mix_FreeChunk(chunk);
        return d;
    }
};

// Root mean square as a fraction of full scale: a constant 16384 gives 0.5, and the 0.01 used
// below is -40 dBFS. No samples gives 0, not a division by zero.
double rms(const std::int16_t* s, std::size_t n) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) / 32768.0 : 0.0;
}

TEST_F(DecodedSounds, EveryManifestSoundDecodesAndCanBeHeard) {
    const auto names = manifestSounds();
    // Without a minimum count, a missing or cut-down manifest would pass by leaving the loop
    // little or nothing to do.
    ASSERT_GT(names.size(), 500u);
    // Failures are collected so that one run names every bad file, not just the first.
    std::vector<std::string> bad;
    for (const std::string& name : names) {
        const Decoded d = decode(name);
        // -40 dBFS over the whole file: quiet sounds exist, silent ones must not.
        if (!d.ok || d.seconds() < 0.05 || rms(d.samples.data(), d.samples.size()) < 0.01)
            bad.push_back(name + (d.ok ? " (silent or empty)" : std::string(" (") + Mix_GetError() + ")"));
    }
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

// A click at the seam would be a jump from the last sample to the first far
// larger than the sound's own sample-to-sample steps; a gap (encoder delay
// or padding left in) would be near-silence at the start.
TEST_F(DecodedSounds, LoopingSoundsLoopWithoutSeamOrGap) {
    struct Loop {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Loop loops[] = {
        {"main screen.mp3", 20, 40},
        {"level screen.mp3", 20, 40},
        {"jump cheer.mp3", 1, 5},
        {"bell.mp3", 0.5, 3},
    };
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.name);
        const Decoded d = decode(loop.name);
        ASSERT_TRUE(d.ok) << Mix_GetError();
        EXPECT_GE(d.seconds(), loop.minSeconds);
        EXPECT_LE(d.seconds(), loop.maxSeconds);
        std::vector<int> steps;
        // The subtraction is done in int, so even a jump from -32768 to 32767 gives 65535 and does
        // not overflow.
        for (std::size_t i = 1; i < d.samples.size(); ++i) steps.push_back(std::abs(d.samples[i] - d.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step 99.9% of the way up the sorted list. With 100000 steps it is the one at index
        // 99900, so a few extreme steps inside the sound do not widen what is accepted at the
        // seam.
        const int typical = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(d.samples.front() - d.samples.back()), typical);
        const std::size_t head = 441;  // 10 ms
        EXPECT_GT(rms(d.samples.data(), head), 0.003);
        // The last 10 ms get the same floor as the first, since silence left at the end is heard
        // as a gap just before the loop restarts.
        EXPECT_GT(rms(d.samples.data() + d.samples.size() - head, head), 0.003);
    }
}

// Turns decoded samples into the generator's own sound type so that loudnessOf can measure them.
// Dividing by 32768 maps -32768 to -1 and keeps 32767 just below 1.
Sound asSound(const Decoded& d) {
    Sound s;
    s.rate = 44100;
    for (std::int16_t v : d.samples) s.samples.push_back(float(v) / 32768.0f);
    return s;
}

// A child hears one line after another: a quiet instruction after a loud
// "Great!" would be lost. Lines stretched with silence to a fixed length
// measure quieter by that silence and are left out.
TEST_F(DecodedSounds, SpokenLinesShareOneLoudnessAndNoSampleReachesFullScale) {
    const Catalogue catalogue = repoCatalogue();
    std::vector<double> lufs;
    std::vector<std::string> clipped;
    for (const std::string& name : manifestSounds()) {
        const Decoded d = decode(name);
        // Fatal, because the figures worked out after the loop would mean little with lines
        // missing from them.
        ASSERT_TRUE(d.ok) << name;
        // On the negative side both -32767 and -32768 count as full scale, so the limit is the
        // same distance from zero in both directions. This check covers every sound, spoken or
        // not.
        if (std::any_of(d.samples.begin(), d.samples.end(), [](std::int16_t v) { return v == 32767 || v <= -32767; }))
            clipped.push_back(name);
        const auto plan = planFor(name, catalogue);
        // Only spoken lines with no synth part and no minimum length enter the loudness figures.
        if (plan && plan->speaks() && !plan->synth && plan->minSeconds == 0) lufs.push_back(loudnessOf(asSound(d)));
    }
    EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
    // Guards the statistics as well: with an empty list the mean and spread would both stay 0 and
    // the spread check would pass.
    ASSERT_GT(lufs.size(), 300u);
    double mean = 0, spread = 0;
    for (double v : lufs) mean += v / double(lufs.size());
    // The variance needs the finished mean, hence the second pass. Two lines at -16 and -15 have
    // mean -15.5 and deviation 0.5, which passes; at -16 and -14 the deviation is 1 and the check
    // fails.
    for (double v : lufs) spread += (v - mean) * (v - mean) / double(lufs.size());
    EXPECT_LE(std::sqrt(spread), 0.7);
    // A small spread would also come from lines that are all equally too loud or too quiet, so the
    // mean is tied to the target too.
    EXPECT_NEAR(mean, assetgen::audio::kSpeechLufs, 1.0);
}

// A tone with one sharp spike: brought to the loudness by gain alone the
// spike would pass full scale, so the limiter must dip around it.
TEST(Loudness, PeakyLineReachesItsLoudnessWithinTheCeiling) {
    Sound s = Sound::silence(1.0);
    // The tone peaks at 0.05 and repeats about every 90 samples; the spike set next is 18 times as
    // high.
    for (std::size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = float(0.05 * std::sin(i * 0.07));
    // The last check of this test reads sample 24410, which is 4410 after the spike, and sample
    // 10000, well before it. Each is divided by its own sine value, so what is compared is the
    // gain at the two places.
    s.samples[20000] = 0.9f;
    assetgen::audio::matchLoudness(s, -14.0, assetgen::audio::kCeiling);
    // Loudness and ceiling are checked together because either one alone is easy to meet: plain
    // gain reaches the loudness, and no gain at all stays under the ceiling.
    EXPECT_NEAR(loudnessOf(s), -14.0, 0.1);
    EXPECT_LE(assetgen::audio::peakOf(s), assetgen::audio::kCeiling);
    // The dip is local: a tenth of a second away the tone is untouched.
    EXPECT_NEAR(std::fabs(s.samples[24410]) / std::fabs(float(std::sin(24410 * 0.07))),
                std::fabs(s.samples[10000]) / std::fabs(float(std::sin(10000 * 0.07))), 1e-3);
}

// How far a line's loud syllables stand above its quiet sounds: the 95th
// and 20th percentiles of its 10 ms levels (in dB), over the frames of the
// words rather than the pauses between them.
double levelSpread(const Sound& s) {
    const std::size_t frame = std::size_t(s.rate / 100);
    std::vector<double> levels;
    for (std::size_t at = 0; at + frame <= s.samples.size(); at += frame) {
        double sum = 0;
        for (std::size_t i = at; i < at + frame; ++i) sum += double(s.samples[i]) * s.samples[i];
        levels.push_back(10 * std::log10(sum / double(frame) + 1e-12));
    }
    std::sort(levels.begin(), levels.end());
    const double loudest = levels.back();
    levels.erase(levels.begin(), std::lower_bound(levels.begin(), levels.end(), loudest - 50));
    return levels[levels.size() * 95 / 100] - levels[levels.size() / 5];
}

// Under the music and a sparkle a child loses the consonants first: the
// narrator's lines are evened out, their quiet sounds lifted towards the
// vowels, while the line still comes out at the speech loudness.
TEST(Speech, TheNarratorsQuietSoundsStandNearerItsVowels) {
    assetgen::audio::SpeechSynth synth;
    std::string error;
    ASSERT_TRUE(synth.start(error)) << error;
    const assetgen::audio::VoiceSettings narrator = assetgen::audio::voiceFor(Speaker::Narrator);
    assetgen::audio::VoiceSettings uneven = narrator;
    uneven.compression = 1;
    const std::string text = "Tap the trumpet, and find its shadow!";
    const Sound even = synth.say(text, narrator, error), plain = synth.say(text, uneven, error);
    ASSERT_FALSE(even.samples.empty() || plain.samples.empty()) << error;
    EXPECT_LT(levelSpread(even), levelSpread(plain) - 6) << levelSpread(even) << " dB against " << levelSpread(plain);
    EXPECT_NEAR(loudnessOf(even), assetgen::audio::kSpeechLufs, 0.5);
    EXPECT_LE(assetgen::audio::peakOf(even), assetgen::audio::kCeiling);
}

// Root mean square of `seconds` from `at` (seconds).
double rmsOf(const Sound& s, double at, double seconds) {
    double sum = 0;
    const std::size_t from = s.frames(at), to = std::min(s.samples.size(), s.frames(at + seconds));
    for (std::size_t i = from; i < to; ++i) sum += double(s.samples[i]) * s.samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// A word often rises out of the quiet below the trimming threshold (a "k"'s
// burst) and sinks back into it (a final "f"): a finished line keeps both,
// not just its loud middle.
TEST(Speech, AFinishedLineKeepsTheQuietEdgesOfItsWord) {
    assetgen::audio::Rng rng(7);
    const auto hiss = [&](double seconds) {
        Sound s = Sound::silence(seconds);
        for (float& v : s.samples) v = 0.003f * rng.noise();
        return s;
    };
    Sound vowel = Sound::silence(0.3);
    // A square wave: loud from its first sample to its last.
    for (std::size_t i = 0; i < vowel.samples.size(); ++i) vowel.samples[i] = i / 20 % 2 ? 0.5f : -0.5f;
    Sound raw = Sound::silence(0.2);
    append(raw, hiss(0.008));
    append(raw, vowel);
    append(raw, hiss(0.02));
    append(raw, Sound::silence(0.2));
    const double burst = rmsOf(raw, 0.2, 0.008) / rmsOf(raw, 0.208, 0.3),
                 ending = rmsOf(raw, 0.508, 0.02) / rmsOf(raw, 0.208, 0.3);
    std::string error;
    const Sound line = assetgen::audio::finishLine(raw, "k", error);
    ASSERT_FALSE(line.samples.empty()) << error;
    // Where the vowel starts in the finished line: its first loud sample.
    const auto onset =
        std::find_if(line.samples.begin(), line.samples.end(), [](float v) { return std::fabs(v) > 0.01f; });
    const double at = double(onset - line.samples.begin()) / line.rate, middle = rmsOf(line, at, 0.3);
    // The burst, a few milliseconds before the vowel (it fades in, as the
    // line starts from silence).
    EXPECT_GT(rmsOf(line, at - 0.008, 0.004) / middle, burst / 4) << "the burst before the vowel";
    EXPECT_GT(rmsOf(line, at + 0.3, 0.01) / middle, ending / 2) << "the hiss after it";
}

// A click is quiet by loudness however high its peak: level() stops at the
// peak rather than squash it, while a dense hiss stops at the loudness.
TEST(Loudness, LevelStopsAtThePeakOrTheLoudnessWhicheverComesFirst) {
    Sound click = Sound::silence(0.5);
    click.samples[100] = 0.1f;
    // Going from a peak of 0.1 to 0.8 is a gain of 8. The peak must end at 0.8 itself, which shows
    // that the loudness target did not stop the gain earlier or push it further.
    assetgen::audio::level(click, 0.8f, -16.0);
    EXPECT_NEAR(assetgen::audio::peakOf(click), 0.8f, 1e-4);

    Sound hiss = Sound::silence(1.0);
    // The fixed seed makes the noise the same in each run, so the tight tolerance below cannot
    // fail by chance.
    assetgen::audio::Rng rng(7);
    for (float& v : hiss.samples) v = 0.5f * rng.noise();
    assetgen::audio::level(hiss, 0.8f, -20.0);
    EXPECT_NEAR(loudnessOf(hiss), -20.0, 0.05);
    // A peak still under 0.8 shows that the loudness, not the peak, was the limit reached.
    EXPECT_LT(assetgen::audio::peakOf(hiss), 0.8f);
}

TEST(SpokenText, SaysTheWordsOfTheFileName) {
    struct Case {
        const char* file;
        const char* words;
    };
    // The rows fix these rules: leading digits go, a digit stuck to the last word goes, but one
    // set off by a space stays ("not that 1"). Upper-case lines become lower case except for the
    // word I, while single letters keep their case. An .mp3 in the middle of a name is dropped as
    // well, known misspellings are mended, and a name of digits alone leaves no words.
    const Case cases[] = {
        {"Nice one!!.mp3", "Nice one!"},
        {"1A.mp3", "A"},
        {"1a.mp3", "a"},
        {"25owl .mp3", "owl"},
        {"1Space shuttle.mp3", "Space shuttle"},
        {"No no.mp3,that's not the correct.mp3", "No no, that's not the correct"},
        {"phase3_try again_1.mp3", "try again"},
        {"phase3_a aa not that 1 .mp3", "a aa not that 1"},
        {"no that's wrong1.mp3", "no that's wrong"},
        {"oh wow...it.mp3", "oh wow... it"},
        {"BRAVO YOU DID IT .mp3", "bravo you did it"},
        {"AW I FEAR IT'S WRONG .mp3", "aw I fear it's wrong"},
        {"Great!.mp3", "Great!"},
        {"You're doing great.mp3", "You're doing great"},
        {"20hedghog.mp3", "hedgehog"},
        {"54see-horse.mp3", "sea horse"},
        {"SO NCIE IT IS.mp3", "so nice it is"},
        {"let's learn musical instrumetns names.mp3", "let's learn musical instruments names"},
        {"welldone.mp3", "well done"},
        {"o ho thats wrong.mp3", "oh ho that's wrong"},
        {"YOU ARE A GENIUS .mp3", "you are a genius"},
        {"1O.mp3", "O"},
        {"I.mp3", "I"},
        {"wo you found out .mp3", "wow you found out"},
        {"1 .mp3", ""},
    };
    // A non-fatal check, so one wrong row does not hide the others.
    for (const Case& c : cases) EXPECT_EQ(spokenText(c.file), c.words) << c.file;
}

TEST(SoundPlans, NamesThatAreNotWordsGetASoundNotSpeech) {
    const Catalogue catalogue = repoCatalogue();
    const char* const sounds[] = {
        "Tap button.mp3",   "ANIMAL_1_Meow sound.mp3",     "Cow sound.mp3", "Animation_2_1.mp3", "Animation_14_3.mp3",
        "p1_Obj3_tap2.mp3", "p1_Obj19_tap3.mp3",           "win 1",         "other button.wav",  "main screen.mp3",
        "1 .mp3",           "Jigsaw_2_level complete.mp3", "boy short.mp3",
    };
    for (const char* name : sounds) {
        const auto plan = planFor(name, catalogue);
        // Fatal, because the plan is dereferenced on the next lines.
        ASSERT_TRUE(plan) << name;
        EXPECT_FALSE(plan->speaks()) << name << " says \"" << plan->text << '"';
        EXPECT_TRUE(plan->synth) << name;
    }
    EXPECT_TRUE(planFor("other button.wav", catalogue)->wav);
    // "win 1" has no extension and must not be planned as a wav; only the name ending in .wav is.
    EXPECT_FALSE(planFor("win 1", catalogue)->wav);
}

TEST(SoundPlans, NumberedVocalsSayTheirWordOrInstrument) {
    const Catalogue catalogue = repoCatalogue();
    // One word for each letter. The letter vocals below take their words from this list, so a
    // short list is reported here first.
    ASSERT_EQ(catalogue.alphabetWords.size(), 26u);
    struct Case {
        const char* file;
        const char* words;
        Speaker speaker;
    };
    // Letter vocals count from 1, so 3 is C and 26 is zebra, while Word_Vocal counts from 0. The
    // two upper-case lines have different speakers, so letter case alone does not decide who
    // talks.
    const Case cases[] = {
        {"FullName_Vocal_3.mp3", "C, for cat", Speaker::Narrator},
        {"Simple_Name_Vocal_26.mp3", "zebra", Speaker::Narrator},
        {"Word_Vocal0.mp3", "clarinet", Speaker::Narrator},
        {"Word_Vocal2.mp3", "snare drum", Speaker::Narrator},
        {"Idle_Mode19.mp3", "Tap the trumpet!", Speaker::Narrator},
        {"men.mp3", "man", Speaker::Narrator},
        {"COME ON .mp3", "come on", Speaker::Boy},
        {"OH LOVELY .mp3", "oh lovely", Speaker::Girl},
    };
    for (const Case& c : cases) {
        const auto plan = planFor(c.file, catalogue);
        ASSERT_TRUE(plan) << c.file;
        EXPECT_EQ(plan->text, c.words) << c.file;
        EXPECT_EQ(plan->speaker, c.speaker) << c.file;
    }
}

// planFor must return nothing for a number outside a family's range, neither wrapping it nor
// reading the digits aloud. Obj19 has a plan in the test above and Obj20 has none here; letter
// vocals are refused at both 0 and 27.
TEST(SoundPlans, NumbersOutOfRangeHaveNoPlan) {
    const Catalogue catalogue = repoCatalogue();
    for (const char* name : {"FullName_Vocal_27.mp3", "Simple_Name_Vocal_0.mp3", "Animation_30_1.mp3",
                             "Word_Vocal20.mp3", "Idle_Mode25.mp3", "p1_Obj20_tap1.mp3", "p1_Obj0_tap4.mp3"})
        EXPECT_FALSE(planFor(name, catalogue)) << name;
}

// Gives a test a folder of its own, named from the clock. The destructor also runs when a fatal
// assertion returns early, so a failed test leaves nothing behind. Do not copy one: the first copy
// destroyed would delete the folder under the other.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("audio_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that is missing or cannot be opened reads as an empty string, so callers that compare
// contents must rule out empty ones.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SoundCatalogue, PlistWithoutLettersIsRefusedWithItsName) {
    TempFolder temp;
    const fs::path plist = temp.path() / "AniamationSource.plist";
    // Well-formed XML, but word_1 has nothing except an Ascii entry. The refusal has to name the
    // key, so that the faulty word can be found in a long plist.
    writeFile(plist,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>word_1</key><dict>"
              "<key>Ascii</key><dict><key>1</key><integer>7</integer></dict></dict></dict></plist>\n");
    std::string error;
    EXPECT_FALSE(assetgen::audio::loadCatalogue(plist, error));
    EXPECT_NE(error.find("word_1"), std::string::npos) << error;

    writeFile(plist, "not a plist");
    // Cleared so that the message left from the first refusal cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(assetgen::audio::loadCatalogue(plist, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(assetgen::audio::loadCatalogue(temp.path() / "missing.plist", error));
}

// Runs the generator on a manifest, its summary line going to `log`.
int runProgram(const std::string& program, std::vector<std::string> args, const fs::path& log) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runGenerator(const fs::path& manifest, const fs::path& out, const fs::path& log) {
    return runProgram(TOBBOLO_AUDIO_GENERATOR,
                      {"--manifest", manifest.string(), "--source", kSources.string(), "--out", out.string()}, log);
}

TEST(SoundGenerator, SecondRunWithNothingChangedRewritesNothing) {
    TempFolder temp;
    const fs::path manifest = temp.path() / "manifest";
    writeFile(
        manifest,
        "# images\nnot a sound.png\n# sounds\nTap button.mp3\nwin 2\nother button.wav\n# speech\nNice one!!.mp3\n");
    const fs::path out = temp.path() / "out", log = temp.path() / "log";
    ASSERT_EQ(runGenerator(manifest, out, log), 0);
    EXPECT_NE(readFile(log).find("4 made"), std::string::npos) << readFile(log);
    ASSERT_TRUE(fs::exists(out / "Nice one!!.mp3"));
    EXPECT_FALSE(fs::exists(out / "not a sound.png"));
    const auto before = fs::last_write_time(out / "Nice one!!.mp3");
    const auto wavBefore = fs::last_write_time(out / "other button.wav");

    ASSERT_EQ(runGenerator(manifest, out, log), 0);
    EXPECT_NE(readFile(log).find("0 made"), std::string::npos) << readFile(log);
    EXPECT_EQ(fs::last_write_time(out / "Nice one!!.mp3"), before);
    EXPECT_EQ(fs::last_write_time(out / "other button.wav"), wavBefore);

    // A deleted file is made again even though its cache entry is current.
    fs::remove(out / "win 2");
    ASSERT_EQ(runGenerator(manifest, out, log), 0);
    EXPECT_NE(readFile(log).find("1 made"), std::string::npos) << readFile(log);
    EXPECT_TRUE(fs::exists(out / "win 2"));
}

// espeak-ng says the same words a little differently each time within a
// run, so lines said in whatever order the workers reach them come out
// differently from one build to the next; said in manifest order, two clean
// runs agree. Sixty sounds give the workers room to race.
TEST(SoundGenerator, TwoCleanRunsMakeTheSameFiles) {
    TempFolder temp;
    const fs::path manifest = temp.path() / "manifest";
    auto whole = assetgen::Manifest::load(kSources / "manifest");
    ASSERT_TRUE(whole);
    std::vector<std::string> sounds = whole->section("speech");
    ASSERT_GT(sounds.size(), 60u);
    sounds.resize(60);
    std::string text = "# speech\n";
    for (const std::string& name : sounds) text += name + "\n";
    writeFile(manifest, text);
    ASSERT_EQ(runGenerator(manifest, temp.path() / "one", temp.path() / "log"), 0) << readFile(temp.path() / "log");
    ASSERT_EQ(runGenerator(manifest, temp.path() / "two", temp.path() / "log"), 0) << readFile(temp.path() / "log");
    std::vector<std::string> differ;
    for (const std::string& name : sounds) {
        const std::string one = readFile(temp.path() / "one" / name);
        if (one.empty() || one != readFile(temp.path() / "two" / name)) differ.push_back(name);
    }
    EXPECT_TRUE(differ.empty()) << ::testing::PrintToString(differ);
}

TEST(SoundGenerator, UnknownNumberedNameFailsTheRun) {
    TempFolder temp;
    const fs::path manifest = temp.path() / "manifest";
    writeFile(manifest, "# sounds\nTap button.mp3\np1_Obj42_tap1.mp3\n");
    EXPECT_NE(runGenerator(manifest, temp.path() / "out", temp.path() / "log"), 0);
    // The good name is still made, which shows that the generator really started and that one bad
    // name does not hold up the rest.
    EXPECT_TRUE(fs::exists(temp.path() / "out" / "Tap button.mp3"));
}

// The mixer ducks under the files listed as speech, so each file must be
// in the section that says what it is.
TEST(SoundGenerator, AFileInTheWrongSectionFailsTheRunNamingIt) {
    const struct {
        const char* manifest;
        const char* misplaced;
    } cases[] = {
        {"# sounds\nTap button.mp3\ngood job.mp3\n", "good job.mp3"},
        {"# sounds\nTap button.mp3\n# speech\ngood job.mp3\nTitle.mp3\n", "Title.mp3"},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        writeFile(temp.path() / "manifest", c.manifest);
        EXPECT_NE(runGenerator(temp.path() / "manifest", temp.path() / "out", temp.path() / "log"), 0) << c.manifest;
        EXPECT_NE(readFile(temp.path() / "log").find(c.misplaced), std::string::npos) << readFile(temp.path() / "log");
    }
}

}  // namespace

// Each language's voice folder: every translated line, under the English
// line's name, decodes, is heard and sits at the English lines' loudness;
// the spelling pages' English words have no file there.
TEST_F(DecodedSounds, EveryLanguageSaysEachTranslatedLineLevelledLikeEnglish) {
    const auto manifest = assetgen::Manifest::load(kSources / "manifest");
    ASSERT_TRUE(manifest);
    const auto lines = assetgen::audio::spokenLines(*manifest, repoCatalogue(), true);
    ASSERT_TRUE(lines);
    for (const languages::Language& language : languages::All) {
        if (language.id == languages::English) continue;
        SCOPED_TRACE(language.code);
        const fs::path folder = fs::path("lang") / language.code;
        std::vector<std::string> bad;
        std::vector<double> lufs;
        for (const assetgen::audio::SpokenLine& line : *lines) {
            if (assetgen::audio::taughtInEnglish(line.file)) {
                if (fs::exists(kAssets / folder / line.file)) bad.push_back(line.file + " (taught in English)");
                continue;
            }
            const Decoded d = decode((folder / line.file).string());
            if (!d.ok || d.seconds() < 0.1 || rms(d.samples.data(), d.samples.size()) < 0.01) {
                bad.push_back(line.file + (d.ok ? " (silent or empty)" : " (missing or undecodable)"));
                continue;
            }
            if (line.plan.minSeconds == 0) lufs.push_back(loudnessOf(asSound(d)));
        }
        EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
        ASSERT_GT(lufs.size(), 150u);
        double mean = 0, spread = 0;
        for (double v : lufs) mean += v / double(lufs.size());
        for (double v : lufs) spread += (v - mean) * (v - mean) / double(lufs.size());
        EXPECT_LE(std::sqrt(spread), 0.7);
        EXPECT_NEAR(mean, assetgen::audio::kSpeechLufs, 1.0);
    }
}

// The template in po/ is the one the generator makes from the manifest and
// the on-screen texts: a line added to either is a line to translate.
TEST(LanguageTable, TheTemplateIsUpToDate) {
    TempFolder temp;
    const fs::path pot = temp.path() / "tobbolo.pot";
    ASSERT_EQ(runProgram(TOBBOLO_LANGUAGES_GENERATOR,
                         {"--manifest", (kSources / "manifest").string(), "--source", kSources.string(), "--out",
                          pot.string(), "--pot"},
                         temp.path() / "log"),
              0)
        << readFile(temp.path() / "log");
    EXPECT_EQ(readFile(pot), readFile(fs::path(TOBBOLO_SOURCE_DIR) / "po" / "tobbolo.pot"))
        << "run `make pot` and translate what is new";
}

// A translation taken out of one language's file: the table holds the
// English words in that language's place only, and the build says so.
TEST(LanguageTable, AMissingTranslationFallsBackToEnglishAndIsCounted) {
    TempFolder temp;
    const fs::path po = temp.path() / "po";
    fs::create_directories(po);
    for (const auto& f : fs::directory_iterator(fs::path(TOBBOLO_SOURCE_DIR) / "po"))
        fs::copy_file(f.path(), po / f.path().filename());
    std::string de = readFile(po / "de.po");
    const std::string entry = "msgid \"be careful\"\nmsgstr \"pass gut auf\"\n";
    ASSERT_NE(de.find(entry), std::string::npos);
    de.replace(de.find(entry), entry.size(), "msgid \"be careful\"\nmsgstr \"\"\n");
    writeFile(po / "de.po", de);
    const fs::path out = temp.path() / "out";
    ASSERT_EQ(runProgram(TOBBOLO_LANGUAGES_GENERATOR,
                         {"--manifest", (kSources / "manifest").string(), "--source", kSources.string(), "--po",
                          po.string(), "--out", out.string()},
                         temp.path() / "log"),
              0);
    const std::string log = readFile(temp.path() / "log");
    EXPECT_NE(log.find("de (German): 262 texts and lines, 1 lack a translation"), std::string::npos) << log;
    EXPECT_NE(log.find("fr (French): 262 texts and lines, 0 lack a translation"), std::string::npos) << log;
    const engine::Value table = engine::parsePlist(readFile(out / "MultiLanguage.plist"), "MultiLanguage.plist");
    EXPECT_EQ(table["BE CAREFUL .mp3"][1].asString(), "be careful");
    EXPECT_EQ(table["BE CAREFUL .mp3"][0].asString(), "fais attention");
    EXPECT_EQ(table["BE CAREFUL .mp3"][13].asString(), "be careful");
    EXPECT_EQ(table["Loading..."][1].asString(), "Laden...");
    EXPECT_EQ(table["Loading"][3].asString(), "Загрузка...");  // the hand-written keys stay
}

TEST(PoFiles, ReadAsTranslatorsWriteThem) {
    const std::string text =
        "# a comment\nmsgid \"\"\nmsgstr \"Language: de\\n\"\n\n"
        "#. on screen\nmsgctxt \"shape\"\nmsgid \"Star\"\nmsgstr \"Stern\"\n\n"
        "msgid \"star\"\nmsgstr \"\"\n\"Ste\"\n\"rn \\\"hier\\\"\"\n\n"
        "#, fuzzy\nmsgid \"guess\"\nmsgstr \"Vermutung\"\n\n"
        "msgid \"open\"\nmsgstr \"\"\n";
    std::string error;
    const auto entries = assetgen::parsePo(text, "de.po", error);
    ASSERT_TRUE(entries) << error;
    const assetgen::Translations t = assetgen::translationsOf(*entries);
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at({"shape", "Star"}), "Stern");
    EXPECT_EQ(t.at({"", "star"}), "Stern \"hier\"");
    EXPECT_FALSE(t.count({"", "guess"}));  // a fuzzy guess is not used
    EXPECT_FALSE(t.count({"", "open"}));   // nor an empty translation

    const std::pair<const char*, const char*> bad[] = {
        {"msgid \"a\"\nmsgid_plural \"as\"\n", "de.po:2: plural forms"},
        {"msgid \"a\nmsgstr \"b\"\n", "de.po:1: a badly quoted string"},
        {"msgstr \"b\"\n", "de.po:1: msgstr without a msgid"},
        {"\"b\"\n", "de.po:1: a string that continues nothing"},
        {"msgid \"a\"\nmsgtext \"b\"\n", "de.po:2: unknown keyword msgtext"},
    };
    for (const auto& [po, why] : bad) {
        SCOPED_TRACE(po);
        EXPECT_FALSE(assetgen::parsePo(po, "de.po", error));
        EXPECT_EQ(error.rfind(why, 0), 0u) << error;
    }
}
