// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/bridge/demoClass.h"

#include <string>

#include "game/bridge/Host.h"

void demoClass::ShowFullScreenAd() { Host::instance().call("showInterstitialAd", {}); }

// The state travels in the call's name, not in an argument, so a host must handle two names.
void demoClass::setMultiTouchOn(bool on) { Host::instance().call(on ? "multitouchon" : "multitouchoff", {}); }

// Returns no instance: it is a plain call to the host under this name.
void demoClass::getInstance() { Host::instance().call("getInstance", {}); }

void demoClass::Initialize_AdmobBanner() { Host::instance().call("Initialize_AdmobBanner", {}); }

void demoClass::LoadZEBPromotion() { Host::instance().call("LoadZEBPromotion", {}); }

void demoClass::ZEBPromotion_HideMoreButton() { Host::instance().call("ZEBPromotion_HideMoreButton", {}); }

void demoClass::ZEBPromotion_ShowHomeScreenPopup(bool show) {
    // Host arguments are strings, so the flag goes as the word "true" or "false".
    Host::instance().call("ZEBPromotion_ShowHomeScreenPopup", {show ? "true" : "false"});
}

void demoClass::ZEBPromotion_ShowMoreButton() { Host::instance().call("ZEBPromotion_ShowMoreButton", {}); }

// The number goes as decimal text: 13 arrives as "13".
void demoClass::My_LanguageCodeIs(int code) { Host::instance().call("My_LanguageCodeIs", {std::to_string(code)}); }
