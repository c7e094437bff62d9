// SPDX-License-Identifier: GPL-3.0-or-later
// Callbacks the host makes into the game (on the engine thread). Most only
// store what they are given in globals nothing reads.
#pragma once

#include <string>
#include <vector>

// Host-fed promotion state.
extern bool isMoreAppShowFromService;
extern bool isshowFullAdAtLevelScreenFromService;
extern bool isFullAdClosed;
extern std::string MorePath;
extern std::vector<std::string> MoreAppImgPaths;
extern std::vector<std::string> MoreAppBtnImgPaths;
extern std::vector<std::string> MoreAppExtras;
// Host-driven view scaling (nothing reads them).
extern bool IsScaleWithAnimation;
extern float ScalePixels;

class AndroidJNI {
public:
    static void PauseView();
    static void ResumeView();
    static void ScaleMyView(const std::string& text);
    static bool isSoundFIleExist(const std::string& path);
    static void isMoreAppShowFromService(bool value);
    static void isshowFullAdAtLevelScreenFromService(bool value);
    static void FullAdClosedCallback();
    static void getMorePath(const std::string& path);
    static void getMoreAppImgPath(const std::vector<std::string>& paths);
    static void getMoreAppBtnImgPath(const std::vector<std::string>& paths);
    static void getMoreAppExtras(const std::vector<std::string>& extras);
    static void videoFailCallback() {}
    static void InternetFalseCallback() {}
    static void InternetTrueCallback() {}
    static void SignInSuccessfully() {}
    static void SignOutSuccessfully() {}
};
