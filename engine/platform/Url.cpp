// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Url.h"

#include <cstring>

#include <strings.h>

#include "engine/base/Log.h"
#include "engine/platform/System.h"

namespace engine {
namespace {

// Turns a request to open an address into one call of the opener hook or the platform's browser.
// Web addresses pass the check first, and document addresses come ready-made from the platform
// layer; both then go through launch. The two hooks live in function-local statics, empty until
// set.
UrlOpener& opener() {
    static UrlOpener hook;
    return hook;
}

UrlGate& gate() {
    static UrlGate hook;
    return hook;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return s.size() >= n && ::strncasecmp(s.c_str(), prefix, n) == 0;
}

bool acceptable(const std::string& url) {
    const std::size_t schemeLength = startsWithNoCase(url, "http://") ? 7 : startsWithNoCase(url, "https://") ? 8 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// The refused address as it may be shown in a log line.
std::string printable(const std::string& url) {
    std::string shown = url;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return shown;
}

// Hands a checked address to the opener or the browser.
bool launch(const std::string& url) {
    if (gate()) {
        // The address is captured by copy because the gate may run this later; the opener is
        // looked up only then, and its result is dropped.
        gate()([url] { opener() ? opener()(url) : platform::launchBrowser(url); });
        return true;
    }
    if (opener()) return opener()(url);
    return platform::launchBrowser(url);
}

}  // namespace

bool openUrl(const std::string& url) {
    if (!acceptable(url)) {
        logWarn("url: refused \"%s\": only http:// and https:// addresses are opened", printable(url).c_str());
        return false;
    }
    return launch(url);
}

bool openDocument(const std::string& name) {
    const std::string url = platform::documentUrl(name);
    if (url.empty()) {
        logWarn("url: the document \"%s\" was not installed with the game", name.c_str());
        return false;
    }
    return launch(url);
}

void setUrlOpener(UrlOpener hook) { opener() = std::move(hook); }
void setUrlGate(UrlGate hook) { gate() = std::move(hook); }

}  // namespace engine
