// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/ScreenEntry.h"

#include "game/bridge/GoogleAnalytics.h"
#include "game/bridge/demoClass.h"

// Passes straight through to three static bridge calls and keeps no state, so calling it twice
// reports the screen twice.
void ReportScreen(const std::string& screenName) {
    GoogleAnalytics::sendScreen(screenName);
    demoClass::ZEBPromotion_ShowHomeScreenPopup(false);
    demoClass::ZEBPromotion_HideMoreButton();
}
