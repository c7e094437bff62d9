// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

// Draws a draw list into an RGBA32 surface in memory, either with a temporary software renderer or
// through an existing renderer and an offscreen target. Saving a PNG builds on the first way and
// frees the surface once it is written. Both ways clear to opaque black before drawing, and each
// failure path releases what was made so far.
SDL_Surface* renderToSurface(const DrawList& list, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("screenshot: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    if (!software) {
        logError("screenshot: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetRenderDrawColor(software, 0, 0, 0, 255);
    SDL_RenderClear(software);
    {
        // The renderer's textures must go before the SDL renderer does.
        SdlRenderer renderer(software);
        renderer.draw(list);
        // SDL may queue drawing calls; presenting carries them out, so the pixels are in the
        // surface before the renderer is destroyed.
        SDL_RenderPresent(software);
    }
    // The software renderer draws into the surface without owning it, so the surface outlives it
    // and passes to the caller.
    SDL_DestroyRenderer(software);
    return surface;
}

bool saveScreenshot(const DrawList& list, const std::string& pngPath, int width, int height) {
    SDL_Surface* surface = renderToSurface(list, width, height);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!saved) logError("screenshot: %s: cannot write: %s", pngPath.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

SDL_Surface* renderThrough(SdlRenderer& renderer, const DrawList& list, int width, int height) {
    SDL_Renderer* sdl = renderer.sdlRenderer();
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Surface* surface =
        target ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    // The surface is only attempted once the target exists, so a null surface covers both
    // failures, and the cleanup must test each one.
    if (!surface || SDL_SetRenderTarget(sdl, target) != 0) {
        logError("screenshot: cannot draw a %dx%d frame: %s", width, height, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        if (target) SDL_DestroyTexture(target);
        return nullptr;
    }
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    renderer.draw(list);
    // Reads from the current render target, so this has to happen before the target is reset
    // below.
    const bool read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (!read) logError("screenshot: cannot read the frame back: %s", SDL_GetError());
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    if (read) return surface;
    SDL_FreeSurface(surface);
    return nullptr;
}

}  // namespace engine
