// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/Config.h"

#include <cstdlib>

#include "engine/platform/Url.h"

namespace {
// Reads the tracking identifier and the privacy address from the environment or else from the
// build defaults, and opens the policy. An empty variable counts as unset, so it cannot blank out
// a default.
std::string setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}
}  // namespace

std::string TrackingId() { return setting("TOBBOLO_TRACKING_ID", TOBBOLO_DEFAULT_TRACKING_ID); }

std::string PrivacyPolicyUrl() { return setting("TOBBOLO_PRIVACY_URL", TOBBOLO_DEFAULT_PRIVACY_URL); }

void OpenPrivacyPolicy() {
    const std::string url = PrivacyPolicyUrl();
    if (url.empty()) {
        engine::openDocument("privacy.html");
    } else {
        engine::openUrl(url);
    }
}
