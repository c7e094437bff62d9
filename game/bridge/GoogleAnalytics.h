// SPDX-License-Identifier: GPL-3.0-or-later
// Facade of the host's analytics: scene names and the tracker identifier.
#pragma once

#include <string>

class GoogleAnalytics {
public:
    static void sendScreen(const std::string& name);
    static void setTrackerWithTrackingId(const std::string& id);
};
