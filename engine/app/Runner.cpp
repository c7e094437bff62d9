// SPDX-License-Identifier: GPL-3.0-or-later
// Sections: set-up shared by both runs · headless run ·
// window (creation, icon, renderer) · input and window events · frame loop.
#include "engine/app/Runner.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/FrameLog.h"
#include "engine/app/FramePacer.h"
#if !defined(__EMSCRIPTEN__)
#include "engine/app/RendererChoice.h"
#endif
#include "engine/app/Kiosk.h"
#include "engine/app/ParentsFile.h"
#include "engine/app/ScenePreloader.h"
#include "engine/app/ScreenshotWriter.h"
#include "engine/app/Script.h"
#include "engine/app/Shutdown.h"
#include "engine/app/StateDump.h"
#include "engine/app/WindowEvents.h"
#include "engine/app/WindowGone.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/platform/System.h"
#include "engine/platform/Url.h"
#include "engine/render/AppIcon.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameChanges.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// ---------------------------------------------------------------------------
// Set-up shared by both runs

// Applies the folders, the seed and the lock-down mode; the exit status when
// the run cannot go on (a folder named on the command line is not usable,
// the program's asset folder is not found), else 0.
int setUp(const Application& app, const PlayerOptions& options) {
    if (!options.assetsDir.empty()) {
        std::error_code failure;
        if (!std::filesystem::is_directory(options.assetsDir, failure)) {
            std::fprintf(stderr, "tobbolo: --assets: '%s' is not a folder\n", options.assetsDir.c_str());
            return 2;
        }
        FileUtils::addSearchPathFront(options.assetsDir);
    }
    if (const std::string manifest = app.assetManifest(); !manifest.empty()) {
        std::string error;
        if (!findAssetFolder(manifest, error)) {
            std::fprintf(stderr, "tobbolo: %s\n", error.c_str());
            return 1;
        }
        Audio::instance().setSpeech(manifestSection(manifest, "speech"));
    }
    // --settings keeps the parents' file beside the store, so a run (a test,
    // a second set-up) has all its settings in one folder.
    if (!options.settingsDir.empty()) {
        Settings::instance().useFolder(options.settingsDir);
        ParentsFile::instance().useFolder(options.settingsDir);
    }
    if (options.seed) seedRandom(*options.seed);
    ParentsFile& parents = ParentsFile::instance();
    parents.takeOverStoreKiosk(Settings::instance());
    setKioskMode(options.kiosk || parents.kiosk());
    if (options.stretch || parents.stretch()) Director::getInstance()->setViewFit(ViewFit::Stretch);
    return 0;
}

// The size screenshots are taken at: --size, or the design size.
Size screenshotSize(const PlayerOptions& options) {
    return options.width > 0 ? Size(float(options.width), float(options.height)) : Size(1024, 768);
}

bool launch(Application& app) {
    SurfaceAttributes attributes;
    app.initGLContextAttrs(attributes);
    if (!app.applicationDidFinishLaunching()) {
        logError("app: start-up failed");
        return false;
    }
    return true;
}

// Reads and parses --script (none: no commands); false, with the message
// printed, when the file cannot be read or a line is bad.
bool readScript(const PlayerOptions& options, std::vector<ScriptCommand>& commands) {
    if (options.script.empty()) return true;
    auto parsed = loadScript(options.script);
    if (auto* failure = std::get_if<ScriptError>(&parsed)) {
        if (failure->line == 0)
            std::fprintf(stderr, "tobbolo: --script: %s\n", failure->message.c_str());
        else
            std::fprintf(stderr, "tobbolo: %s:%d: %s\n", options.script.c_str(), failure->line,
                         failure->message.c_str());
        return false;
    }
    commands = std::move(std::get<std::vector<ScriptCommand>>(parsed));
    return true;
}

// ---------------------------------------------------------------------------
// Headless run

int runHeadless(Application& app, const PlayerOptions& options) {
    std::vector<ScriptCommand> commands;
    if (!readScript(options, commands)) return 2;
    // A headless run has nobody at the screen: an address the game opens is
    // only logged, never handed to a browser.
    setUrlOpener([](const std::string& url) {
        logInfo("url: headless run, not opening \"%s\"", url.c_str());
        return true;
    });
    const Size screen = screenshotSize(options);
    // With --size the run draws for a screen of that size: touches and the
    // view map through it as in a window.
    if (options.width > 0) Director::getInstance()->setFrameSize(screen);
    if (!launch(app)) return 1;

    for (const PlayerOptions::Screenshot& shot : options.screenshots) {
        ScriptCommand command;
        command.kind = ScriptCommand::Kind::Screenshot;
        command.time = shot.time;
        command.file = shot.file;
        command.sequence = commands.size();
        commands.push_back(command);
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    ScriptHooks hooks;
    hooks.screenshot = [screen](const std::string& path) {
        DrawList list;
        Director::getInstance()->render(list);
        return saveScreenshot(list, path, int(screen.width), int(screen.height));
    };
    const int status = runScript(app, commands, hooks);
    app.applicationWillTerminate();
    Director::getInstance()->reset();
    return status;
}

// ---------------------------------------------------------------------------
// Window: creation, icon, renderer

void setIcon(SDL_Window* window) {
    // Through the texture cache, so that the icon file is bounded as every picture is.
    if (FileUtils::exists("icon.png")) {
        const Texture* texture = TextureCache::instance().get("icon.png");
        if (!texture->isPlaceholder()) {
            SDL_SetWindowIcon(window, texture->surface());
            texture->dropPixels();
            return;
        }
    }
    if (SDL_Surface* icon = drawAppIcon(64)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// The renderer asked for; when none is, OpenGL unless `gl` (what the probe
// found OpenGL to be, if it could ask) draws on the CPU. `reason` tells why,
// for the log.
SDL_Renderer* createRenderer(SDL_Window* window, PlayerOptions::Renderer choice, const std::optional<std::string>& gl,
                             std::string& reason) {
    using Choice = PlayerOptions::Renderer;
    if (choice != Choice::Automatic) reason = "asked for";
#if !defined(__EMSCRIPTEN__)  // a browser has WebGL and no probe
    if (gl) {
        if (gl->empty()) {
            reason = "no OpenGL here";
            choice = Choice::Software;
        } else if (isSoftwareRasteriser(*gl)) {
            reason = "OpenGL here is " + *gl + ", which draws on the CPU";
            choice = Choice::Software;
        } else {
            reason = *gl;
        }
    }
#else
    (void)gl;
#endif
    if (choice != Choice::Software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_Renderer* renderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            return renderer;
        }
        if (choice == Choice::OpenGL) {
            logError("window: no OpenGL renderer (%s)", SDL_GetError());
            return nullptr;
        }
        reason = std::string("no OpenGL renderer: ") + SDL_GetError();
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Without this SDL presents a software window through a hidden OpenGL
    // context, loading the whole GL stack (and its shader compiler) for
    // nothing; a plain framebuffer starts several times quicker in a
    // fraction of the memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) logError("window: no software renderer (%s)", SDL_GetError());
    return renderer;
}

// Running averages and peaks of frame phases for --fps.
struct FrameTimes {
    double total = 0, peak = 0;
    uint32_t count = 0;
    void add(double ms) {
        total += ms;
        peak = std::max(peak, ms);
        ++count;
    }
    double average() const { return count ? total / count : 0; }
};

class WindowRun {
public:
    WindowRun(Application& app, const PlayerOptions& options, std::vector<ScriptCommand> commands)
        : app_(app), options_(options), commands_(std::move(commands)) {}
    ~WindowRun();
    // Exit status.
    int run();

private:
    bool open();
    // Handles the events, runs the steps that are due and draws what they
    // changed; the seconds until the next step (or, when the next steps are
    // known to change nothing, until an event or the first step that may),
    // or nothing when the run is over.
    std::optional<double> frame();
    // Runs the steps that are due; false when the script has ended the run.
    bool runDueSteps(bool& stepped);
    // Steps from the next one on known to change nothing: the game is
    // quiet, and no scripted command or screenshot falls due.
    uint64_t quietSteps() const;
    void handle(const SDL_Event& event);
    // Draws the frame: whole, or only its changed parts where the renderer
    // can (it keeps the last frame).
    void paint(bool inParts);
    void show();
    void takeDueScreenshots();
    bool screenshotDue() const;
    // Draws the frame for a screenshot and hands it to the writer; false,
    // logged, when it cannot be drawn (a failed write shows at the end).
    bool takeScreenshot(const DrawList& list, const std::string& file);
    void reportFrameTimes(uint64_t now);

    Application& app_;
    const PlayerOptions& options_;
    std::vector<ScriptCommand> commands_;  // handed to the player once the game has started
    std::unique_ptr<ScriptPlayer> script_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
#if !defined(__EMSCRIPTEN__)
    std::unique_ptr<OpenGlProbe> probe_;  // what OpenGL is here, when no renderer is named
#endif
    std::unique_ptr<ScenePreloader> preloader_;
    std::unique_ptr<ScreenshotWriter> writer_;  // made with the first screenshot
    DrawList list_;
    FrameChanges changes_;
    std::vector<Rect> changedBoxes_;
    ViewFit shownFit_ = ViewFit::Whole;
    uint64_t shownBackdrop_ = 0;
    bool repaint_ = true;  // the window must be drawn whole, changed or not (uncovered, resized)
    // Null where the present itself waits for the display.
    std::unique_ptr<FramePacer> pacer_;
    bool drawnNotShown_ = false;
    bool paintedInParts_ = false;  // the frame drawn last: only its changed parts
    uint64_t showAt_ = 0;          // performance counter at which the drawn frame is due on screen

    std::unique_ptr<WindowEvents> events_;

    uint64_t steps_ = 0;
    uint32_t stepsSinceShown_ = 0;
    uint32_t stepsUndrawn_ = 0;  // steps run since the last frame was drawn (or found unchanged)
    // Steps the next frame may run at once: more than kMaxStepsPerFrame
    // after sleeping through steps that change nothing.
    uint64_t stepsAllowed_ = 0;
    size_t nextScreenshot_ = 0;
    std::vector<PlayerOptions::Screenshot> screenshots_;
    bool screenshotFailed_ = false;
    bool firstFrameShown_ = false;
    uint64_t launched_ = 0;
    uint64_t last_ = 0;   // performance counter at the last frame
    double pending_ = 0;  // real time not yet run as steps, in seconds

    FrameLog frameLog_;
    FrameTimes updateTimes_, renderTimes_;
    uint64_t statsSince_ = 0;
};

WindowRun::~WindowRun() {
    platform::offerState(nullptr);
    events_.reset();
    writer_.reset();
    Audio::instance().setBackend(nullptr);
    Director::getInstance()->setSceneChangeGate(nullptr);
    preloader_.reset();
    renderer_.reset();  // its textures go before the SDL renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) destroyWatchedWindow(window_);
    SDL_Quit();
}

bool WindowRun::open() {
#if !defined(__EMSCRIPTEN__)
    // Asked first, while this process starts SDL and opens its window.
    if (options_.renderer == PlayerOptions::Renderer::Automatic)
        probe_ = std::make_unique<OpenGlProbe>(Settings::instance().folder() / "opengl-renderer");
#endif
    // Mouse and fingers are told apart here; SDL must not echo one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The stop signals are the player's own (Shutdown.h): SDL would make
    // them a close request, which kiosk mode keeps behind the gate.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The screensaver is held off only while the game plays (WindowEvents),
    // under the game's own name.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tobbolo");
    SDL_SetHint(SDL_HINT_SCREENSAVER_INHIBIT_ACTIVITY_NAME, "Playing Tobbolo");
    if (kioskMode()) {
        // Alt+Tab is the game's while it holds the keyboard, and losing the
        // focus must not minimise the window.
        SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tobbolo: no display to open a window on (%s); --headless runs without one\n",
                     SDL_GetError());
        return false;
    }
    // Without a display SDL falls back on a window nobody can see or touch;
    // that is only wanted when asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        std::fprintf(stderr,
                     "tobbolo: no display to open a window on (DISPLAY and WAYLAND_DISPLAY lead nowhere); "
                     "--headless runs without one\n");
        return false;
    }
    SurfaceAttributes attributes;
    app_.initGLContextAttrs(attributes);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attributes.multisampling ? 1 : 0);

    const bool fullscreen = options_.fullscreen || kioskMode() || ParentsFile::instance().fullscreen();
    window_ =
        openGameWindow(fullscreen, options_.width > 0 ? std::optional<Size>(screenshotSize(options_)) : std::nullopt,
                       kioskMode() ? SDL_WINDOW_ALWAYS_ON_TOP : 0);
    if (!window_) {
        logError("window: cannot open a window (%s)", SDL_GetError());
        return false;
    }
    setIcon(window_);
    std::optional<std::string> gl;
#if !defined(__EMSCRIPTEN__)
    if (probe_) gl = probe_->renderer();
#endif
    std::string reason;
    sdlRenderer_ = createRenderer(window_, options_.renderer, gl, reason);
    if (!sdlRenderer_) return false;
    // After the renderer, which may have made the window anew for OpenGL.
    treatDestroyedWindowAsClose(window_);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdlRenderer_, &info);
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
        Texture::limitSide(std::min(info.max_texture_width, info.max_texture_height));
#if defined(__GLIBC__)
    // Pictures of a MiB and more (decoded pixels, the GL driver's copies of
    // them) come and go with the scenes. Kept on the heap they leave holes
    // that are never given back; glibc would otherwise raise this bound to
    // 32 MiB after the first such block is freed. Not with the software
    // renderer: it takes frame-sized scratch blocks every frame, and getting
    // each from the system costs it half as much again a frame.
    if ((info.flags & SDL_RENDERER_SOFTWARE) == 0) mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // The software renderer accepts the vsync flag but presents at once.
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    if (!vsync && !platform::framesFollowDisplay()) pacer_ = std::make_unique<FramePacer>();
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    renderer_->setDropsDecodedPixels(true);
    preloader_ = std::make_unique<ScenePreloader>(*renderer_);
    Director::getInstance()->setSceneChangeGate([this](Scene* next) { return preloader_->mayShow(next); });
    logInfo("window: %s renderer%s (%s)", info.name, vsync ? " with vsync" : "", reason.c_str());
    events_ = std::make_unique<WindowEvents>(
        app_, window_, kioskMode(), options_.width > 0 ? std::optional<Size>(screenshotSize(options_)) : std::nullopt);
    events_->updateFrameSize();
    return true;
}

// ---------------------------------------------------------------------------
// Frame loop

// A stall (a debugger, a slow disk) runs at most this many steps at once and
// drops the rest, so the game slows down instead of jumping ahead.
constexpr int kMaxStepsPerFrame = 4;
constexpr double kStatsPeriod = 5.0;  // seconds between --fps lines
// Time a frame may spend readying the next scene's textures: with a frame
// drawn in about half a step, this keeps the frame inside its step.
constexpr double kPreloadBudget = 0.004;

void WindowRun::paint(bool inParts) {
    paintedInParts_ = inParts && renderer_->drawParts(list_, changedBoxes_);
    if (!paintedInParts_) {
        SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer_);
        renderer_->draw(list_);
    }
    // The drawing itself happens here: what is left to the present is
    // handing the picture over, which takes about the same time each frame.
    SDL_RenderFlush(sdlRenderer_);
    drawnNotShown_ = true;
}

void WindowRun::show() {
    // A frame drawn in parts changed only there, and the software renderer
    // draws on the window's own surface: only those rectangles go to the
    // screen, not the whole window every frame. Where the surface cannot
    // take them (it is being made anew) the whole is shown.
    const std::vector<SDL_Rect>& parts = renderer_->drawnParts();
    if (!paintedInParts_ || SDL_UpdateWindowSurfaceRects(window_, parts.data(), int(parts.size())) != 0)
        SDL_RenderPresent(sdlRenderer_);
    drawnNotShown_ = false;
    if (frameLog_.isOpen())
        frameLog_.frameShown(sceneName(Director::getInstance()->getRunningScene()), stepsSinceShown_);
    stepsSinceShown_ = 0;
    if (!firstFrameShown_) {
        // The start-up benchmark waits for this line.
        firstFrameShown_ = true;
        logInfo("window: first frame %.0f ms after start",
                double(SDL_GetPerformanceCounter() - launched_) * 1000 / double(SDL_GetPerformanceFrequency()));
        // The sound card opens once the first frame is up: nothing on
        // the splash makes a sound, and opening it (or finding there is
        // none) would only delay that frame. Music asked for before
        // carries on when the back end comes.
        if (std::unique_ptr<SdlAudio> audio = SdlAudio::open()) Audio::instance().setBackend(std::move(audio));
    }
}

bool WindowRun::screenshotDue() const {
    const double step = Director::getInstance()->getAnimationInterval();
    return nextScreenshot_ < screenshots_.size() &&
           screenshots_[nextScreenshot_].time <= double(steps_) * step + step / 2;
}

void WindowRun::takeDueScreenshots() {
    while (screenshotDue()) {
        if (!takeScreenshot(list_, screenshots_[nextScreenshot_++].file)) screenshotFailed_ = true;
    }
    if (writer_) writer_->collect(false);
}

bool WindowRun::takeScreenshot(const DrawList& list, const std::string& file) {
    // Drawn by the window's renderer, which holds every picture already: a
    // renderer of its own would decode them all again.
    const Size size = screenshotSize(options_);
    SDL_Surface* frame = renderThrough(*renderer_, list, int(size.width), int(size.height));
    if (!frame) return false;
    if (!writer_) writer_ = std::make_unique<ScreenshotWriter>();
    writer_->write(frame, file);
    return true;
}

void WindowRun::reportFrameTimes(uint64_t now) {
    const double elapsed = double(now - statsSince_) / double(SDL_GetPerformanceFrequency());
    if (elapsed < kStatsPeriod) return;
    const SdlRenderer::Stats& draw = renderer_->stats();
    logInfo(
        "fps: %.1f frames/s; update %.3f ms avg, %.3f ms max (%u steps); render %.3f ms avg, %.3f ms max; "
        "%u copies, %u rotated, %u triangle batches",
        renderTimes_.count / elapsed, updateTimes_.average(), updateTimes_.peak, updateTimes_.count,
        renderTimes_.average(), renderTimes_.peak, draw.copies, draw.rotatedCopies, draw.geometryCalls);
    updateTimes_ = {};
    renderTimes_ = {};
    statsSince_ = now;
}

int WindowRun::run() {
    launched_ = SDL_GetPerformanceCounter();
    if (!options_.frameTimes.empty() && !frameLog_.open(options_.frameTimes)) return 2;
    if (!open()) return 1;
    if (!launch(app_)) return 1;
    ScriptHooks hooks;
    hooks.screenshot = [this](const std::string& file) {
        DrawList list;
        Director::getInstance()->render(list);
        return takeScreenshot(list, file);
    };
    script_ = std::make_unique<ScriptPlayer>(app_, std::move(commands_), hooks);
    screenshots_ = options_.screenshots;
    std::stable_sort(screenshots_.begin(), screenshots_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    platform::offerState(
        [this] { return dumpState(app_, double(steps_) * Director::getInstance()->getAnimationInterval()).dump(); });

    last_ = SDL_GetPerformanceCounter();
    statsSince_ = last_;
    // The first step is due at once, so the first frame does not wait a step
    // for nothing.
    pending_ = Director::getInstance()->getAnimationInterval();
    stepsAllowed_ = kMaxStepsPerFrame;
    int status = 0;
    platform::runFrames([this] { return frame(); },
                        [this, &status] {
                            app_.applicationWillTerminate();
                            Director::getInstance()->reset();
                            const bool written = !writer_ || writer_->collect(true);
                            status = screenshotFailed_ || !written || script_->status() != 0 ? 1 : 0;
                        });
    return status;
}

void WindowRun::handle(const SDL_Event& event) {
    // What the window showed may be gone (uncovered, resized): it is drawn
    // whole again, changed or not.
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        repaint_ = true;
    }
    events_->handle(event);
}

bool WindowRun::runDueSteps(bool& stepped) {
    Director* director = Director::getInstance();
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double step = director->getAnimationInterval();
    const uint64_t now = SDL_GetPerformanceCounter();
    pending_ = std::min(pending_ + double(now - last_) / frequency, double(stepsAllowed_) * step);
    last_ = now;
    while (pending_ >= step) {
        // A script plays on the steps' clock, as headless, but in real
        // time; the run ends with it.
        if (!options_.script.empty() && script_->runDue(double(steps_) * step)) return false;
        const uint64_t start = SDL_GetPerformanceCounter();
        director->step(step);
        ++steps_;
        ++stepsSinceShown_;
        ++stepsUndrawn_;
        stepped = true;
        pending_ -= step;
        if (options_.fps) updateTimes_.add(double(SDL_GetPerformanceCounter() - start) * 1000 / frequency);
    }
    stepsAllowed_ = kMaxStepsPerFrame;
    return true;
}

uint64_t WindowRun::quietSteps() const {
    Director* director = Director::getInstance();
    const double step = director->getAnimationInterval();
    // A step fires what falls due within it, and a command or screenshot
    // runs at the step within half a step of its time: stop short of both.
    auto stepsBefore = [&](double seconds) { return seconds / step - 1e-6; };
    double quiet = stepsBefore(director->quietTime());
    const double now = double(steps_) * step;
    if (!options_.script.empty()) quiet = std::min(quiet, stepsBefore(script_->nextTime() - step / 2 - now));
    if (nextScreenshot_ < screenshots_.size()) {
        quiet = std::min(quiet, stepsBefore(screenshots_[nextScreenshot_].time - step / 2 - now));
    }
    // Nothing to wait for: wake now and then all the same.
    constexpr double longest = 30;
    return quiet < 1 ? 0 : uint64_t(std::min(std::ceil(quiet) - 1, longest));
}

std::optional<double> WindowRun::frame() {
    Director* director = Director::getInstance();
    const double frequency = double(SDL_GetPerformanceFrequency());
    if (drawnNotShown_) {
        const double early = double(int64_t(showAt_ - SDL_GetPerformanceCounter())) / frequency;
        if (early > 0) return early;
        show();
    }
    bool stepped = false;
    // After a sleep through quiet steps, those that fell due run before the
    // event that ended it, as they would have, each at its time.
    if (stepsAllowed_ > kMaxStepsPerFrame && !runDueSteps(stepped)) return std::nullopt;
    SDL_Event event;
    if (events_->minimised()) {
        // Nothing to show: sleep on the event queue, and don't catch up later.
        if (SDL_WaitEventTimeout(&event, 100)) handle(event);
        last_ = SDL_GetPerformanceCounter();
    }
    while (SDL_PollEvent(&event)) handle(event);
    if (events_->quitRequested() || stopRequested()) return std::nullopt;
    events_->keepUp();

    const double step = director->getAnimationInterval();
    const uint64_t now = SDL_GetPerformanceCounter();
    if (!runDueSteps(stepped)) return std::nullopt;
    if (events_->minimised()) return 0.0;

    // At rest the frame of every other step is left out; the next one drawn
    // is compared with the last drawn, so it shows what both steps changed.
    // A screenshot is of its own step's picture.
    if (repaint_ || (stepped && (director->drawsFrameAfter(stepsUndrawn_) || screenshotDue()))) {
        stepsUndrawn_ = 0;
        const uint64_t start = SDL_GetPerformanceCounter();
        preloader_->update(kPreloadBudget);
        list_.clear();
        director->render(list_);
        takeDueScreenshots();
        // The view's fit, and the border's picture where there is one,
        // are no command's: a change of either is drawn whole.
        if (list_.viewFit() != shownFit_ || (list_.backdrop() != shownBackdrop_ && renderer_->view().hasBorder()))
            repaint_ = true;
        shownFit_ = list_.viewFit();
        shownBackdrop_ = list_.backdrop();
        // A frame that would draw what the window shows already is not
        // drawn; one that changes only in parts has those drawn again.
        const FrameChanges::Outcome outcome = changes_.compare(list_, changedBoxes_);
        if (outcome != FrameChanges::Outcome::Same || repaint_) {
            paint(outcome == FrameChanges::Outcome::Parts && !repaint_);
            repaint_ = false;
            const uint64_t end = SDL_GetPerformanceCounter();
            if (pacer_) {
                // The last step fell due pending_ seconds before `now`.
                const double drawn = pending_ + double(end - now) / frequency;
                showAt_ = end + uint64_t((pacer_->showAfter(drawn, step) - drawn) * frequency);
            }
            if (!pacer_ || showAt_ <= end) show();
            if (options_.fps) renderTimes_.add(double(end - start) * 1000 / frequency);
        }
        if (options_.fps) reportFrameTimes(SDL_GetPerformanceCounter());
    }
    // The wait to the next step, to the microsecond: a sleep rounded down
    // to whole milliseconds wakes early and draws more frames than steps.
    // With vsync the present above has already waited for the display,
    // and what is left of the step is usually nothing. A frame waiting to
    // be shown is due before the next step.
    const uint64_t later = SDL_GetPerformanceCounter();
    if (drawnNotShown_) return double(int64_t(showAt_ - later)) / frequency;
    double wait = step - pending_ - double(later - last_) / frequency;
    // A browser calls each frame from its own callback: nothing to sleep
    // through there, and a wait would hold up the page.
    // A step left undrawn is drawn with the next, which must not be slept
    // through.
    const uint64_t quiet = platform::framesFollowDisplay() || stepsUndrawn_ > 0 ? 0 : quietSteps();
    if (quiet < 2) return wait;
    // The coming steps change nothing: sleep on the event queue until the
    // last of them is due (they run then, or before an event that comes
    // first) instead of waking for each.
    wait += double(quiet - 1) * step;
    stepsAllowed_ = std::max<uint64_t>(kMaxStepsPerFrame, quiet);
    if (const int ms = int(wait * 1000) - 1; ms > 0 && SDL_WaitEventTimeout(nullptr, ms)) return 0.0;
    return std::max(0.0, wait - double(SDL_GetPerformanceCounter() - later) / frequency);
}

}  // namespace

int runApplication(Application& app, int argc, char** argv) {
    // A TOBBOLO_LOG that names no level is told now, not with the first line.
    logLevel();
    const AppCommandLine program = app.commandLine();
    PlayerOptions options;
    std::string error;
    if (!parsePlayerOptions(argc, argv, options, error, program)) {
        std::fprintf(stderr, "tobbolo: %s (try tobbolo --help)\n", error.c_str());
        return 2;
    }
    if (options.help || options.version) {
        // A full disk or a closed pipe is told, not taken for success.
        const std::string text = options.help ? playerUsage(program) : playerVersion() + "\n";
        if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "tobbolo: cannot write the %s: %s\n", options.help ? "help" : "version",
                         std::strerror(errno));
            return 1;
        }
        return 0;
    }
    for (const auto& [name, value] : options.appOptions) {
        if (!app.applyOption(name, value, error)) {
            std::fprintf(stderr, "tobbolo: %s: %s\n", name.c_str(), error.c_str());
            return 2;
        }
    }
    if (const int status = setUp(app, options)) return status;
    catchStopSignals();
    if (options.headless) return runHeadless(app, options);
    std::vector<ScriptCommand> commands;
    if (!readScript(options, commands)) return 2;
    WindowRun window(app, options, std::move(commands));
    return window.run();
}

}  // namespace engine
