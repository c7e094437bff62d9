// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_audio: every sound of the manifest's "sounds" and "speech"
// sections, written into the asset folder: speech through espeak-ng,
// effects, jingles and the menu tunes synthesised here, MP3 through LAME.
// "speech" lists the files that are a spoken line and nothing else: the
// game's mixer ducks the music and the effects under exactly those, so a
// file in the wrong section is an error.
//
// A cache file in the asset folder keeps, per sound, a hash of everything its
// content depends on (this program's own bytes, the espeak-ng version, the
// file's name and plan, the voice); a sound whose hash is unchanged and whose file is
// present is not made again, so a rebuild with nothing changed takes a moment.
#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/LanguageList.h"
#include "tools/assetgen/audio/Encode.h"
#include "tools/assetgen/audio/Lines.h"
#include "tools/assetgen/audio/Loudness.h"
#include "tools/assetgen/audio/Plan.h"
#include "tools/assetgen/audio/Speech.h"
#include "tools/assetgen/common/Args.h"
#include "tools/assetgen/common/Manifest.h"
#include "tools/assetgen/common/Output.h"
#include "tools/assetgen/common/Report.h"
#include "tools/assetgen/common/Workers.h"

using namespace assetgen;
using namespace assetgen::audio;
namespace fs = std::filesystem;

namespace {

const char* const kCacheFile = ".assetgen-audio.cache";

std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// name -> content hash, one "hash<TAB>name" a line.
std::map<std::string, std::string> loadCache(const fs::path& path) {
    std::map<std::string, std::string> cache;
    std::istringstream lines(readWholeFile(path).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) cache[line.substr(tab + 1)] = line.substr(0, tab);
    }
    return cache;
}

std::string cacheText(const std::map<std::string, std::string>& cache) {
    std::string text;
    for (const auto& [name, hash] : cache) text += hash + '\t' + name + '\n';
    return text;
}

// Makes the sound of one plan from its words as espeak-ng said them; empty
// (reported) on failure.
Sound make(const std::string& name, const Plan& plan, const Sound& said) {
    Rng rng(hashText(name));
    Sound sound = plan.synth ? plan.synth(rng) : Sound{};
    level(sound, plan.peak, plan.lufs);
    if (plan.speaks()) {
        std::string error;
        Sound words = said.samples.empty() ? Sound{} : finishLine(said, plan.text, error);
        if (words.samples.empty()) {
            if (!error.empty()) warn("%s: %s", name.c_str(), error.c_str());
            return {};
        }
        if (sound.samples.empty())
            sound = std::move(words);
        else
            mixInto(sound, resampled(words, sound.rate), plan.speechAt);
    }
    if (sound.seconds() < plan.minSeconds) sound.samples.resize(sound.frames(plan.minSeconds), 0.0f);
    if (peakOf(sound) > kCeiling) normalize(sound, kCeiling);
    return sound;
}

Bytes encode(const std::string& name, const Plan& plan, const Sound& sound) {
    if (plan.wav) return encodeWav(sound);
    // Speech is made at 22050 Hz, where 48 kbit/s is plenty for one voice.
    const int kbps = plan.music ? 128 : sound.rate < 32000 ? 48 : 80;
    std::string error;
    Bytes bytes = encodeMp3(sound, kbps, error);
    if (bytes.empty()) warn("%s: %s", name.c_str(), error.c_str());
    return bytes;
}

using Plans = std::vector<std::pair<std::string, Plan>>;

// Every sound of the "sounds" and "speech" sections with its plan; a sound
// with none, or in the wrong section, is counted in `failed`.
Plans englishPlans(const Manifest& manifest, const Catalogue& catalogue, int& failed) {
    Plans plans;
    const std::vector<std::string> sounds = manifest.section("sounds"), lines = manifest.section("speech");
    std::vector<std::string> names = sounds;
    names.insert(names.end(), lines.begin(), lines.end());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        auto plan = planFor(name, catalogue);
        if (!plan) {
            warn("%s: no words to say and no sound known for this name", name.c_str());
            ++failed;
            continue;
        }
        if (const bool listedAsSpeech = i >= sounds.size(); plan->spokenAlone() != listedAsSpeech) {
            warn("%s: %s", name.c_str(),
                 listedAsSpeech ? "listed under \"speech\" but not a spoken line alone"
                                : "a spoken line alone: list it under \"speech\"");
            ++failed;
            continue;
        }
        plans.emplace_back(name, std::move(*plan));
    }
    return plans;
}

// One language's voice folder: every spoken line that has a translation, in
// that language's words, under the English line's file name. A line without
// one is left out, so the game says the English line there.
Plans languagePlans(const Args& args, const Manifest& manifest, const Catalogue& catalogue, int& failed) {
    const languages::Language* language = nullptr;
    for (const languages::Language& l : languages::All)
        if (args.language == l.code && l.id != languages::English) language = &l;
    if (!language || !hasVoices(language->code) || args.po.empty()) {
        warn("--language %s: no such language to voice, or no --po folder", args.language.c_str());
        ++failed;
        return {};
    }
    const auto lines = spokenLines(manifest, catalogue);
    const auto translations = loadTranslations(args.po / (std::string(language->poName) + ".po"));
    if (!lines || !translations) {
        ++failed;
        return {};
    }
    Plans plans;
    for (const SpokenLine& line : *lines) {
        const auto it = translations->find({line.context, line.plan.text});
        if (it == translations->end()) continue;
        Plan plan = line.plan;
        plan.text = it->second;
        plans.emplace_back(line.file, std::move(plan));
    }
    return plans;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parseArgs(argc, argv);
    if (!args) return 2;
    auto manifest = Manifest::load(args->manifest);
    if (!manifest) return 1;
    std::string error;
    const auto catalogue = loadCatalogue(args->source / "AniamationSource.plist", error);
    if (!catalogue) {
        warn("%s", error.c_str());
        return 1;
    }
    const std::string language = args->language.empty() ? "en" : args->language;
    SpeechSynth speech;
    if (!speech.start(error)) {
        warn("%s", error.c_str());
        return 1;
    }
    // Without its own bytes the generator cannot tell whether a cached sound
    // was made by this version, so it makes every sound again.
    const std::string program = readWholeFile("/proc/self/exe").value_or("");
    if (program.empty()) std::fprintf(stderr, "assetgen_audio: cannot read its own program file; making every sound\n");
    const std::uint64_t programHash = hashText(program);

    const fs::path cachePath = args->out / kCacheFile;
    const std::map<std::string, std::string> oldCache =
        program.empty() ? std::map<std::string, std::string>{} : loadCache(cachePath);
    std::map<std::string, std::string> newCache;
    std::mutex cacheLock;

    struct Job {
        std::string name;
        Plan plan;
        std::string hash;
        Sound said = {};  // the words as espeak-ng said them
    };
    std::vector<Job> work;
    int upToDate = 0, failed = 0;
    const auto plans = args->language.empty() ? englishPlans(*manifest, *catalogue, failed)
                                              : languagePlans(*args, *manifest, *catalogue, failed);
    for (const auto& [name, plan] : plans) {
        std::string key = hex(programHash) + '|' + name + '|' + plan.key();
        if (plan.speaks()) key += '|' + speech.version() + '|' + voiceFor(plan.speaker, language).name;
        const std::string hash = hex(hashText(key));
        const auto old = oldCache.find(name);
        std::error_code ec;
        if (old != oldCache.end() && old->second == hash && fs::is_regular_file(args->out / name, ec)) {
            newCache[name] = hash;
            ++upToDate;
            continue;
        }
        work.push_back({name, plan, hash});
    }
    // The long tunes first, so no worker is left alone with one at the end.
    std::stable_sort(work.begin(), work.end(), [](const Job& a, const Job& b) { return a.plan.music > b.plan.music; });

    std::atomic<int> jobFailures{0};
    const auto finish = [&](const Job& job) {
        const Sound sound = make(job.name, job.plan, job.said);
        const Bytes bytes = sound.samples.empty() ? Bytes{} : encode(job.name, job.plan, sound);
        const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (bytes.empty() || writeIfChanged(args->out / job.name, view) == WriteResult::Failed) {
            ++jobFailures;
            return;
        }
        std::lock_guard<std::mutex> guard(cacheLock);
        newCache[job.name] = job.hash;
    };
    // espeak-ng carries state from each line into the next (the same words
    // said twice in a row differ), so one worker says every line in manifest
    // order, making a clean build's speech the same each time, while the
    // others make the sounds without words; then the spoken lines are
    // finished and encoded in parallel.
    std::vector<std::function<void()>> jobs;
    jobs.push_back([&] {
        for (Job& job : work) {
            if (!job.plan.speaks()) continue;
            std::string error;
            job.said = speech.raw(job.plan.text, voiceFor(job.plan.speaker, language), error);
            if (job.said.samples.empty()) warn("%s: %s", job.name.c_str(), error.c_str());
        }
    });
    for (const Job& job : work)
        if (!job.plan.speaks()) jobs.push_back([&] { finish(job); });
    runParallel(jobs);
    jobs.clear();
    for (const Job& job : work)
        if (job.plan.speaks()) jobs.push_back([&] { finish(job); });
    runParallel(jobs);
    failed += jobFailures;

    writeIfChanged(cachePath, cacheText(newCache));
    const WriteStats stats = writeStats();
    std::printf("assetgen_audio%s: %zu sounds, %zu made (%d written), %d up to date, %d failed\n",
                args->language.empty() ? "" : (" (" + language + ")").c_str(), plans.size(), work.size(), stats.written,
                upToDate, failed);
    return failed || stats.failed || anyWarnings() ? 1 : 0;
}
