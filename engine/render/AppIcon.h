// SPDX-License-Identifier: GPL-3.0-or-later
// The game's icon, a friendly orange face, drawn at any size: the window's
// title bar uses it when the assets bring no "icon.png", and the install
// step renders the desktop's icon sizes from it (packaging/tobbolo.svg is the
// same face as a drawing).
#pragma once

struct SDL_Surface;

namespace engine {

// A size x size RGBA surface the caller frees; nullptr when SDL has no memory.
SDL_Surface* drawAppIcon(int size);

}  // namespace engine
