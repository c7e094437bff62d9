// SPDX-License-Identifier: GPL-3.0-or-later
// SDL_ttf keeps one FreeType library for all fonts, which is not safe to use
// from several threads at once: every SDL_ttf call holds this lock.
#pragma once

#include <mutex>

namespace assetgen {

std::mutex& ttfMutex();
// Initialises SDL_ttf once; false (reported) when it cannot. Call under the lock.
bool ensureTtf();

}  // namespace assetgen
