// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine asks of the platform it runs on. Each platform has one
// back end: posix/ for the desktop, web/ for a browser page; the build
// compiles exactly one of them.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine::platform {

// Shows an address (already checked to be http://, https:// or file://) in
// the platform's browser without waiting for it; false when it cannot.
bool launchBrowser(const std::string& url);

// The address of a document installed with the game (the desktop's
// share/doc/tobbolo/NAME as a file:// address, a page's file beside it);
// "" when there is none.
std::string documentUrl(const std::string& name);

// The file of the platform's best font for a family; "" when there is none.
std::string systemFontFile(const std::string& family);

// A folder's files were just written in full and synced: the web page copies
// them into the browser's lasting storage; the desktop has nothing to do.
void folderWritten(const std::string& folder);

// Before the sound card is opened: what the system's sound library prints
// itself (ALSA's lines on stderr when there is no card) goes to the log at
// debug level, so a start without a card shows only the audio back end's
// one warning.
void routeSoundLibraryMessages();

// Whether the program may start threads of its own: a page served without
// the headers that allow shared memory may not.
bool threadsAvailable();

// Where the running game's state dump (the script runner's `dump`) can be
// read from outside while it plays: a page's own scripts and the browser
// tests ask for it; the desktop has scripted runs instead and keeps nothing.
using StateSource = std::function<std::string()>;
void offerState(StateSource state);

// Runs frames until `frame` returns nothing: it answers the seconds until
// the next frame is due. The desktop sleeps that long between calls; a
// browser calls it from its own frame callback instead, returning to the
// page in between, and never comes back here (`ended` runs once the last
// frame did, on both).
using Frame = std::function<std::optional<double>()>;
void runFrames(Frame frame, std::function<void()> ended);

// Whether runFrames calls at the display's rate (a browser's frame callback
// does); where it only sleeps the waits asked for, the engine spaces the
// frames it shows itself.
bool framesFollowDisplay();

}  // namespace engine::platform
