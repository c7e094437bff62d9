// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a frame without a display: the draw list goes through SDL's
// software renderer onto a plain surface, so headless runs, scripts and tests
// need no video driver.
#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

class DrawList;
class SdlRenderer;

// The frame on a new opaque RGBA32 surface of the given size (black where
// nothing is drawn); the caller frees it. Null if SDL cannot make one.
SDL_Surface* renderToSurface(const DrawList& list, int width = 1024, int height = 768);

// Writes the frame as a PNG of a screen of the given size (by default the
// design size, 1024 x 768; another shape shows the border too); false, with
// a log line, when it cannot be written.
bool saveScreenshot(const DrawList& list, const std::string& pngPath, int width = 1024, int height = 768);

// The frame drawn by a renderer that already holds the scene's pictures (a
// window's) onto a target of the given size, and read back: a new opaque
// RGBA32 surface the caller frees, or null, with a log line. What the
// renderer's output showed before is left as it was.
SDL_Surface* renderThrough(SdlRenderer& renderer, const DrawList& list, int width = 1024, int height = 768);

}  // namespace engine
