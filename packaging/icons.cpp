// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's icon at the desktop's icon sizes:
//   tobbolo_icons OUT_DIR SIZE...  ->  OUT_DIR/<n>x<n>/apps/tobbolo.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/AppIcon.h"

// Draws and saves one icon per size in argument order, stopping at the first failure with exit
// code 1 and leaving the icons already written in place.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tobbolo_icons OUT_DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const std::string n = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
        std::error_code failure;
        // With an error code given, a failure here does not throw; a folder that is still absent
        // makes the save below fail.
        std::filesystem::create_directories(folder, failure);
        // atoi turns text such as "abc" into 0, which is refused without drawing.
        SDL_Surface* icon = size > 0 ? engine::drawAppIcon(size) : nullptr;
        const std::string file = (folder / "tobbolo.png").string();
        if (!icon || IMG_SavePNG(icon, file.c_str()) != 0) {
            std::fprintf(stderr, "tobbolo_icons: cannot write %s (%s)\n", file.c_str(), SDL_GetError());
            if (icon) SDL_FreeSurface(icon);
            return 1;
        }
        SDL_FreeSurface(icon);
    }
    return 0;
}
