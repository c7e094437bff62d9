// SPDX-License-Identifier: GPL-3.0-or-later
// Facade of the host's native services: ads, promotion hooks, the
// multi-touch switch and the Back-key hand-off. Each operation forwards to
// the host (Host.h); without a host it is recorded and does nothing.
#pragma once

class demoClass {
public:
    static void ShowFullScreenAd();
    static void setMultiTouchOn(bool on);
    // The Back key on the main screen: the host decides what follows.
    static void getInstance();

    static void Initialize_AdmobBanner();
    static void LoadZEBPromotion();
    static void ZEBPromotion_HideMoreButton();
    static void ZEBPromotion_ShowHomeScreenPopup(bool show);
    static void ZEBPromotion_ShowMoreButton();
    static void My_LanguageCodeIs(int code);
};
