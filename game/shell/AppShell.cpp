// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/shell/AppShell.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/app/Kiosk.h"
#include "engine/app/ParentalGate.h"
#include "engine/app/ParentsFile.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/platform/Plist.h"
#include "engine/platform/Settings.h"
#include "game/app/Config.h"
#include "game/app/Globals.h"
#include "game/app/Language.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/GoogleAnalytics.h"
#include "game/bridge/Host.h"
#include "game/bridge/demoClass.h"
#include "game/menus/RestScreen.h"
#include "game/menus/SessionTimer.h"
#include "game/shell/SplashScreen.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/Captions.h"
#include "game/toolkit/SoundCues.h"

namespace {
engine::Settings& store() { return engine::Settings::instance(); }

void resetSkeletonFlags() {
    // On a first run the bound is absent (0) and the loop does nothing; on
    // later runs it is 1000 and runs once. A larger stored bound reaches no
    // further than the names stored under 1001, 1002, ...: a damaged store
    // must not make start-up run for ever. Start-up's one flush writes the flags.
    const long long bound = store().getInt("SpineResetData");
    for (long long i = 1000; i <= bound; ++i) {
        const std::string key = std::to_string(i);
        if (i > 1000 && !store().has(key)) break;
        store().setBool("SpineDataFlag_" + store().getString(key), false);
    }
    store().setInt("SpineIndex", 1);
    store().setBool("IsAppOpenFirsTime_Spine", false);
    store().setInt("SpineResetData", 1000);
}

void seedFirstRun() {
    if (store().getBool("isFirstTime")) {
        TotalStickerCNT = store().getInt("TotalStickerCNT");
        return;
    }
    // One starter sticker record: image 1 at (324, 155), tag 1.
    store().setBool("isFirstTime", true);
    store().setInt("TotalStickerCNT", TotalStickerCNT);
    const int n = 1;
    store().setInt("stickerNo" + std::to_string(n), 1);
    store().setInt("PositionX" + std::to_string(n), 324);
    store().setInt("PositionY" + std::to_string(n), 155);
    store().setInt("TagNo" + std::to_string(n), 1);
}
}  // namespace

AppShell::AppShell() {
    ResetGlobals();
    ResetNameTables();
}

void AppShell::initGLContextAttrs(engine::SurfaceAttributes& attributes) {
    attributes = engine::SurfaceAttributes{8, 8, 8, 8, 24, 8, false};
}

engine::AppCommandLine AppShell::commandLine() const {
    engine::AppCommandLine line;
    line.options = {{"--mute", "", "start with music and spoken lines off, as if both buttons had been pressed",
                     engine::OptionAudience::Parents},
                    {"--activity", "N", "open activity N at once, as if its tile on the picker had been tapped"},
                    {"--captions", "", "show each spoken line as text at the bottom of the screen while it plays",
                     engine::OptionAudience::Parents},
                    {"--language", "CODE",
                     "play in this language for this run (" + LanguageCodes() +
                         "); without it the grown-ups' choice, else the system's language",
                     engine::OptionAudience::Parents}};
    line.environment = {{"TOBBOLO_PRIVACY_URL",
                         "the address the \"Privacy Policy\" link opens (default: the statement installed "
                         "with the game, share/doc/tobbolo/privacy.html)"},
                        {"TOBBOLO_TRACKING_ID", "the analytics tracking identifier handed to the host"}};
    return line;
}

bool AppShell::applyOption(const std::string& name, const std::string& value, std::string& error) {
    if (name == "--mute") muted_ = true;
    if (name == "--captions") captions_ = true;
    if (name == "--activity") {
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        const bool whole = !value.empty() && *end == '\0';
        if (!whole || number < 1 || number > 100000 || !FindActivity(int(number))) {
            error = "no activity '" + value + "' (there are: " + ActivityNumbers() + ")";
            return false;
        }
        startActivity_ = int(number);
    }
    if (name == "--language") {
        language_ = FindLanguage(value);
        if (!language_) {
            error = "no language '" + value + "' (there are: " + LanguageCodes() + ")";
            return false;
        }
    }
    return true;
}

bool AppShell::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The parents' choice, or --mute for this run: what the main screen's
    // two buttons do when pressed.
    const engine::ParentsFile& parents = engine::ParentsFile::instance();
    if (muted_ || !parents.music()) {
        music = 0;
        engine::Audio::instance().setBackgroundMusicVolume(0);
    }
    if (muted_ || !parents.speech()) {
        effects = 0;
        engine::Audio::instance().setEffectsVolume(0);
    }

    ChooseLanguage(language_);
    Captions::show(captions_ || parents.captions());
    demoClass::My_LanguageCodeIs(13);

    resetSkeletonFlags();

    languageTable = engine::loadPlist("MultiLanguage.plist");
    // The gate is the engine's: it says what the game hands it.
    engine::GateTexts gate;
    for (std::string* text : gate.all()) *text = Translated(*text);
    engine::setGateTexts(gate);

    engine::Size frame = director->getFrameSize();
    GlobalSizeX = frame.width;
    GlobalSizeY = frame.height;
    ScreenFit::Class screen = ScreenFit::classify(GlobalSizeX, GlobalSizeY);
    isIphone5 = screen.isIphone5;
    isIphone6 = screen.isIphone6;
    I5_Width = screen.I5_Width;
    My_ScreenSize = screen.My_ScreenSize;

    seedFirstRun();

    store().setFloat("AdScaleRatio", 1.0f);
    store().setFloat("Scale_Ratio", 1.0f);
    store().setBool("Ad_Gravity_Bottom", false);
    // Everything start-up stores goes to disk in one write: each flush
    // syncs the file and its folder, and eight of them cost tens of
    // milliseconds before the first frame. Nothing reads the store from
    // disk in between, so one write at the end leaves the same file.
    store().flush();

    GoogleAnalytics::setTrackerWithTrackingId(TrackingId());

    // Every screen runs in the wide layout, whatever the classification said.
    BtnScaleY = 0.8f;
    I5_Width = 120;
    isIphone5 = true;

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setDesignResolutionSize(1024, 768);

    // An ended period starts again where it ended: closing the game is no way past the rest.
    SessionTimer::instance().start(parents.timerMinutes());
    engine::Scene* first = SessionTimer::instance().over() ? RestScreen::createScene()
                           : startActivity_ != 0           ? OpenActivityFromPicker(startActivity_)
                                                           : nullptr;
    director->runWithScene(first ? first : SplashScreen::createScene());

    demoClass::Initialize_AdmobBanner();
    demoClass::LoadZEBPromotion();
    return true;
}

// The timer's save flushes the whole store.
void AppShell::applicationWillTerminate() { SessionTimer::instance().save(); }

void AppShell::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::Audio& audio = engine::Audio::instance();
    audio.pauseAllEffects();
    audio.setEffectsVolume(0);
    // The music keeps playing, silently.
    audio.setBackgroundMusicVolume(0);
}

void AppShell::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::Audio& audio = engine::Audio::instance();
    audio.resumeAllEffects();
    if (music == 1) audio.setBackgroundMusicVolume(1.0f);
    if (effects == 1) audio.setEffectsVolume(1.0f);
}

void AppShell::describeState(nlohmann::json& state) const {
    nlohmann::json globals = nlohmann::json::object();
    ForEachGlobal(
        [&](const char* name, GlobalRef global) { std::visit([&](auto* value) { globals[name] = *value; }, global); });
    state["globals"] = std::move(globals);
    nlohmann::json activities = nlohmann::json::array();
    for (const ActivityEntry& entry : RegisteredActivities())
        activities.push_back({{"number", entry.number},
                              {"class", entry.reportedName},
                              {"concept", entry.conceptName},
                              {"tile", entry.tile}});
    state["activities"] = std::move(activities);
    const SessionTimer& timer = SessionTimer::instance();
    state["timer"] = {{"minutes", timer.minutes()}, {"secondsLeft", timer.secondsLeft()}};
    const Host& host = Host::instance();
    nlohmann::json screens = nlohmann::json::array();
    for (const std::string& screen : host.screens()) screens.push_back(screen);
    state["analytics"] = std::move(screens);
    state["analyticsDropped"] = host.screens().dropped();
    nlohmann::json calls = nlohmann::json::array();
    for (const HostCall& call : host.calls())
        calls.push_back({{"call", call.call}, {"args", call.args}, {"time", call.time}});
    state["bridge"] = std::move(calls);
    state["bridgeDropped"] = host.calls().dropped();
}

std::string ZebMultiLanguageString(const std::string& key) {
    LanguageID = 13;
    if (engine::Settings::instance().getBool("IsLocalAppLanguage"))
        LanguageID = engine::Settings::instance().getInt("MyMultiLanguageID");
    const engine::Value& entries = languageTable[key];
    if (LanguageID < 0 || static_cast<size_t>(LanguageID) >= entries.size()) return "";
    return entries[static_cast<size_t>(LanguageID)].asString();
}
