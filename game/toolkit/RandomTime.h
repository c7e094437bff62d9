// SPDX-License-Identifier: GPL-3.0-or-later
// Random durations the game's way: arc4random() as a float, scaled to the
// span and offset by the minimum, in double precision.
#pragma once

double RandomDuration(double span, double minimum);
