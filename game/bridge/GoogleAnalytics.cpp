// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/bridge/GoogleAnalytics.h"

#include "game/bridge/Host.h"

// The default host files this name among its screens, apart from the other calls.
void GoogleAnalytics::sendScreen(const std::string& name) { Host::instance().call("sendScreen", {name}); }

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    Host::instance().call("setTrackerWithTrackingId", {id});
}
