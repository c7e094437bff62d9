// SPDX-License-Identifier: GPL-3.0-or-later
// The six body parts of activity 10, in the order used everywhere (HEAD
// first): the word, where its name label rests, its row of letter tiles and
// arrow, the area a name must reach, its vocal, the sparkle and how long the
// reveal runs before the hint button is free again. Design units.
#pragma once

namespace phase_3 {

struct Part {
    const char* word;
    float homeX, homeY;
    float tileX, tileY;  // the row's first tile; the next lie 46 to the right
    float arrowX, arrowY;
    float arrowTurn;                            // degrees
    bool arrowMirrored;                         // pointing left
    float areaX, areaY, areaWidth, areaHeight;  // origin at the bottom left
    const char* vocal;
    float sparkleX, sparkleY;
    float revealWait;  // seconds
};

inline constexpr Part Parts[6] = {
    {"HEAD", 265, 167, 210, 675, 407, 654, 30, false, 197, 655, 100, 40, "head.mp3", 280, 678, 0.7f},
    {"BODY", 508, 167, 240, 440, 441, 439, 0, false, 226, 416, 100, 40, "body.mp3", 316, 435, 0.75f},
    {"LEG", 758, 167, 283, 302, 437, 304, 0, false, 267, 281, 100, 40, "leg.mp3", 331, 298, 0.5f},
    {"HAND", 269, 120, 710, 433, 647, 433, 0, true, 699, 408, 100, 40, "hand.mp3", 784, 435, 0.65f},
    {"EYE", 510, 120, 659, 582, 595, 582, 0, true, 644, 559, 100, 40, "eye.mp3", 705, 580, 1.1f},
    {"EAR", 765, 120, 262, 563, 416, 563, 0, false, 250, 540, 100, 40, "ear.mp3", 312, 563, 0.8f},
};

inline constexpr float TileStep = 46;

}  // namespace phase_3
