// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures shared by the image and the skeleton generators, so that a
// skeleton's picture and the hole or shadow made from it always agree.
//
// Every picture is drawn already widened by kWideStretch: the scenes squeeze
// their layer to 0.8 horizontally, and the widening makes round things look
// round on screen.
#pragma once

#include <string>

#include "tools/assetgen/common/Image.h"

namespace assetgen {

constexpr float kWideStretch = 1.25f;

// Activity 1: picture n (1..60) shows what its spoken name says ("1Space
// shuttle.mp3" ... "60toy.mp3"); every picture is kObjectWidth x
// kObjectHeight with the object centred, so all sixty share one origin.
constexpr int kObjectCount = 60;
constexpr int kObjectWidth = 250;
constexpr int kObjectHeight = 200;
Image objectPicture(int n);
// The spoken name of picture n ("space shuttle", "toy" ...).
std::string objectName(int n);

// Activity 16: picture n (1..26) shows a thing whose name starts with the
// n-th letter (1 apple, 2 ball ... 26 zebra); "p1_aphabets_shadow_<n>.png"
// is its silhouette at the same size.
constexpr int kLetterPictureCount = 26;
constexpr int kLetterPictureWidth = 500;
constexpr int kLetterPictureHeight = 400;
Image letterPicture(int n);
std::string letterPictureName(int n);

}  // namespace assetgen
