// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/common/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/common/Output.h"
#include "tools/assetgen/common/Report.h"

namespace assetgen {

namespace {

// Converts between the premultiplied floats of Image and 8-bit straight RGBA surfaces, and encodes
// those in memory. toSurface() passes each channel through toByte(), which clamps and rounds, so
// 0.5 becomes 128. stringWriter() gives SDL_image a stream that collects its output in a string.
// Encoding failures come back as an empty string, and savePng() hands the finished bytes to
// writeIfChanged() only when there are some.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// An SDL_RWops that appends everything written to a string.
SDL_RWops* stringWriter(std::string* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // Only the pointer is kept, so the string must outlive the stream.
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops* ops, Sint64, int whence) -> Sint64 {
        auto* s = static_cast<std::string*>(ops->hidden.unknown.data1);
        // The position is the end of the string at all times. Asking for the current position
        // therefore gives the right answer, and an absolute seek is refused with -1.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(s->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ops->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not the number of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        // Frees the stream alone; the string belongs to the caller.
        SDL_FreeRW(ops);
        return 0;
    };
    return rw;
}

SDL_Surface* toSurface(const Image& image) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are found through the pitch, which may be larger than 4 bytes per pixel times the
        // width.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < image.width(); ++x) {
            Colour c = image.colour(x, y);
            std::uint8_t a = toByte(c.a);
            // When alpha rounds to 0 the colour is zeroed too, so invisible pixels give the same
            // bytes whatever faint colour they held.
            row[4 * x + 0] = a ? toByte(c.r) : 0;
            row[4 * x + 1] = a ? toByte(c.g) : 0;
            row[4 * x + 2] = a ? toByte(c.b) : 0;
            row[4 * x + 3] = a;
        }
    }
    return surface;
}

}  // namespace

std::string encodePng(const Image& image) {
    if (image.empty()) return {};
    SDL_Surface* surface = toSurface(image);
    if (!surface) return {};
    std::string bytes;
    SDL_RWops* rw = stringWriter(&bytes);
    // The argument 1 makes SDL_image close the stream, which frees it, so nothing here may free it
    // again.
    bool ok = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    // Drops whatever a failed encoder had already appended.
    return ok ? bytes : std::string();
}

std::string encodeJpg(const Image& image, int quality) {
    if (image.empty()) return {};
    SDL_Surface* surface = toSurface(image);
    if (!surface) return {};
    std::string bytes;
    SDL_RWops* rw = stringWriter(&bytes);
    bool ok = rw && IMG_SaveJPG_RW(surface, rw, 1, quality) == 0;
    SDL_FreeSurface(surface);
    return ok ? bytes : std::string();
}

std::optional<Image> loadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    // Fixes the byte order to R, G, B, A, so the offsets below hold for any source format.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            float a = row[4 * x + 3] / 255.0f;
            // Premultiplies on the way in: red 255 at alpha 128 is stored as about 0.5. Colour
            // under fully transparent pixels becomes 0 and is lost.
            image.at(x, y) = {row[4 * x] / 255.0f * a, row[4 * x + 1] / 255.0f * a, row[4 * x + 2] / 255.0f * a, a};
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool savePng(const Image& image, const std::filesystem::path& path) {
    std::string bytes = encodePng(image);
    if (bytes.empty()) {
        warn("%s: cannot encode the picture: %s", path.filename().c_str(), SDL_GetError());
        return false;
    }
    // An unchanged file counts as success.
    return writeIfChanged(path, bytes) != WriteResult::Failed;
}

}  // namespace assetgen
