// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/bridge/AndroidJNI.h"

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "game/bridge/Host.h"

bool isMoreAppShowFromService = false;
bool isshowFullAdAtLevelScreenFromService = false;
bool isFullAdClosed = false;
std::string MorePath;
std::vector<std::string> MoreAppImgPaths;
std::vector<std::string> MoreAppBtnImgPaths;
std::vector<std::string> MoreAppExtras;
bool IsScaleWithAnimation = false;
float ScalePixels = 100;

void AndroidJNI::PauseView() { engine::Director::getInstance()->pause(); }

void AndroidJNI::ResumeView() { engine::Director::getInstance()->resume(); }

void AndroidJNI::ScaleMyView(const std::string& text) {
    // The stored size is one more than the number in the text: "49" gives 50, and text that is no
    // number gives 1.
    IsScaleWithAnimation = true;
    // The integer value of the text; garbage reads as 0, like atoi.
    ScalePixels = static_cast<float>(std::atoi(text.c_str()) + 1);
    // The host is called back only while no scene is running, after both globals are set.
    if (!engine::Director::getInstance()->getRunningScene()) Host::instance().call("taskbarRemoveCallback", {});
}

bool AndroidJNI::isSoundFIleExist(const std::string& path) { return engine::FileUtils::exists(path); }

// The leading :: is needed: inside the class the plain name means this method, which hides the
// global of the same name.
void AndroidJNI::isMoreAppShowFromService(bool value) { ::isMoreAppShowFromService = value; }

void AndroidJNI::isshowFullAdAtLevelScreenFromService(bool value) { ::isshowFullAdAtLevelScreenFromService = value; }

void AndroidJNI::FullAdClosedCallback() { isFullAdClosed = true; }

// Despite the "get" in their names, this and the three setters below take a value from the host
// and store it. Each call replaces the whole earlier value, so an empty list clears the stored
// one.
void AndroidJNI::getMorePath(const std::string& path) { MorePath = path; }

void AndroidJNI::getMoreAppImgPath(const std::vector<std::string>& paths) { MoreAppImgPaths = paths; }

void AndroidJNI::getMoreAppBtnImgPath(const std::vector<std::string>& paths) { MoreAppBtnImgPaths = paths; }

void AndroidJNI::getMoreAppExtras(const std::vector<std::string>& extras) { MoreAppExtras = extras; }
