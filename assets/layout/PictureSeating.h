// SPDX-License-Identifier: GPL-3.0-or-later
// Layout data shared by the game and the asset generator (data only, no
// code of either): where a placed picture of activity 1 sits in its hole.
// The hole pictures are drawn from this same table, so a seated picture
// covers its silhouette exactly.
//
// Units are the activity layer's, before its 0.8 horizontal squeeze.
#pragma once

namespace PictureSeating {

struct Offset {
    float x, y;
};

// Holes and picture holders are both drawn at this share of their pixel size.
inline constexpr float DrawnScale = 0.8f;

// The picture holder draws its picture centred this far above its origin.
inline constexpr float PictureCentreAbove = 55;

// A placed picture's holder origin relative to its hole's centre.
constexpr Offset seatOf(int picture) {
    constexpr float Dx[60] = {
        50, 0,  16, 0,   21,  0,  25, 0,   -15, 50,   // pictures 1-10
        15, 0,  15, 0,   25,  0,  0,  40,  0,   30,   // 11-20
        35, 50, 25, 30,  15,  20, 20, -20, 15,  -12,  // 21-30
        0,  0,  20, -10, 27,  0,  10, 0,   0,   33,   // 31-40
        12, 55, 10, 20,  -40, 10, 2,  10,  15,  -15,  // 41-50
        7,  20, 10, 20,  9,   10, 9,  9,   -3,  -2,   // 51-60
    };
    const float dy = picture == 1 ? -60 : picture == 7 ? -20 : picture == 9 || picture == 27 ? -40 : -55;
    return {Dx[picture - 1], dy};
}

// Where the picture itself (its centre) lands relative to the hole's centre.
constexpr Offset pictureInHole(int picture) {
    const Offset seat = seatOf(picture);
    return {seat.x, seat.y + PictureCentreAbove};
}

}  // namespace PictureSeating
