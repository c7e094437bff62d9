// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the player's start-up is measured against: a plain SDL program
// that does the least the player's first frame needs, and nothing else.
//
//   raw_startup headless SPLASH OUT.png   decode the splash, stretch it onto
//                                         a 1024 x 768 surface, write the PNG
//   raw_startup software|opengl SPLASH    open the window and renderer the
//                                         player would, draw the splash,
//                                         present, log "raw: first frame" on
//                                         stderr, then wait to be closed
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int Width = 1024, Height = 768;

int headless(const char* splash, const char* out) {
    SDL_Surface* image = IMG_Load(splash);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!image || !frame) return 1;
    SDL_BlitScaled(image, nullptr, frame, nullptr);
    const int status = IMG_SavePNG(frame, out) == 0 ? 0 : 1;
    SDL_FreeSurface(frame);
    SDL_FreeSurface(image);
    return status;
}

int window(bool software, const char* splash) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengl");
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(
                  window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    SDL_Texture* texture = renderer ? IMG_LoadTexture(renderer, splash) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "raw: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "raw: first frame\n");
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "headless") == 0) return headless(argv[2], argv[3]);
    if (argc == 3 && (std::strcmp(argv[1], "software") == 0 || std::strcmp(argv[1], "opengl") == 0))
        return window(std::strcmp(argv[1], "software") == 0, argv[2]);
    std::fprintf(stderr, "usage: raw_startup headless SPLASH OUT.png | software|opengl SPLASH\n");
    return 2;
}
