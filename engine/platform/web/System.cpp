// SPDX-License-Identifier: GPL-3.0-or-later
// The browser back end: window.open, no system fonts (the asset folder's
// alias table names every family), browser storage for written folders,
// frames from the browser's frame callback.
#include "engine/platform/System.h"

#include <emscripten.h>

namespace engine::platform {

bool launchBrowser(const std::string& url) {
    // A new tab with no way back into the game's page. With "noopener"
    // window.open answers null even when the tab opened, so there is no
    // failure to tell.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

std::string documentUrl(const std::string& name) {
    // The page's folder holds the documents beside index.html.
    char url[2048] = "";
    // Under node (the browser build's tests) there is no page: the name as it is.
    EM_ASM(
        {
            const base = typeof document != 'undefined' ? document.baseURI : 'file:///';
            stringToUTF8(new URL(UTF8ToString($0), base).href, $1, $2);
        },
        name.c_str(), url, int(sizeof url));
    return url;
}

std::string systemFontFile(const std::string&) { return ""; }

void folderWritten(const std::string& folder) {
    // The page mounts lasting folders on IndexedDB (see web/shell.html);
    // this copies the new files there in the background.
    EM_ASM(
        {
            if (Module.persistFolder) Module.persistFolder(UTF8ToString($0));
        },
        folder.c_str());
}

void routeSoundLibraryMessages() {}

bool threadsAvailable() { return false; }

namespace {
StateSource offeredState;
}

void offerState(StateSource state) { offeredState = std::move(state); }

namespace {

struct Loop {
    Frame frame;
    std::function<void()> ended;
};

void step(void* data) {
    auto* loop = static_cast<Loop*>(data);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->ended();
    delete loop;
}

}  // namespace

void runFrames(Frame frame, std::function<void()> ended) {
    // The browser paces the frames (its frame callback, at the display's
    // rate); the wait each frame answers is not needed. With the simulated
    // endless loop the caller's stack stays as it is: objects on it live on
    // while the page plays.
    emscripten_set_main_loop_arg(step, new Loop{std::move(frame), std::move(ended)}, 0, 1);
}

bool framesFollowDisplay() { return true; }

}  // namespace engine::platform

// The page reads the dump as UTF8ToString(Module._tobbolo_state()): JSON,
// or "" before the game has started. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobbolo_state() {
    static std::string text;
    text = engine::platform::offeredState ? engine::platform::offeredState() : "";
    return text.c_str();
}
