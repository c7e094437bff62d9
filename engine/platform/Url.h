// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a web address in the platform's browser.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Hands an http:// or https:// address to the platform's browser without
// waiting for it: on the desktop xdg-open, as one argument, never through a
// shell; in a browser page a new tab. Any other scheme, or an address with
// spaces or control characters, is refused with a log line. True when the
// opener was started (or the hook accepted it); with a gate set, true when
// the gate took it (kiosk mode: the parental gate is up, the opener starting
// only once a grown-up passes it).
bool openUrl(const std::string& url);

// Opens a document installed with the game (share/doc/tobbolo/NAME, a
// file:// address; beside the page in a browser) as openUrl does; false,
// logged, when it is not there.
bool openDocument(const std::string& name);

// Replaces the launch, after the address has been checked: the headless run
// and tests record the address instead of starting a browser. An empty
// function restores the real launch.
using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);

// What an address waits behind before it opens: the gate is handed the
// launch and runs it now, later or never. Kiosk mode sets the parental gate
// here; an empty function (the default) opens at once.
using UrlGate = std::function<void(std::function<void()> launch)>;
void setUrlGate(UrlGate gate);

}  // namespace engine
