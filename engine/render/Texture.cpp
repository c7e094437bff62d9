// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
uint64_t nextTextureId = 1;
std::function<void(uint64_t)> destroyHook;

uint32_t readBigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t readBigEndian16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }

// The largest picture taken, on a side and decoded; past it a few bytes of
// header could ask for gigabytes.
int largestSide = Texture::LargestSide;

// The size of a PNG or a JPEG from its header, without decoding the pixels:
// start-up lays out hundreds of images it may never draw, and a picture
// too large to take is refused before it is decoded. False when the bytes
// are neither, or their header gives no size.
bool pictureSize(const std::string& bytes, int& width, int& height) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size >= 24 && std::memcmp(data, signature, 8) == 0) {
        if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        const uint32_t w = readBigEndian(data + 16), h = readBigEndian(data + 20);
        if (w == 0 || h == 0 || w > (1u << 30) || h > (1u << 30)) return false;
        width = int(w);
        height = int(h);
        return true;
    }
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return false;
    // A JPEG's segments up to its frame header (SOF0 to SOF15, but for the
    // tables DHT, JPG and DAC), which holds the height and the width.
    for (size_t at = 2; at + 4 <= size;) {
        if (data[at] != 0xff) return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xff) {
            ++at;  // fill
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;  // no length
            continue;
        }
        const size_t length = readBigEndian16(data + at + 2);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 7 || at + 9 > size) return false;
            height = readBigEndian16(data + at + 5);
            width = readBigEndian16(data + at + 7);
            return width > 0 && height > 0;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

bool tooLarge(int width, int height) {
    return width > largestSide || height > largestSide ||
           uint64_t(width) * uint64_t(height) * 4 > Texture::LargestDecodedBytes;
}

// A PNG without its closing chunk or a JPEG without its end marker was cut
// short: it would decode to a picture with a grey part, or fail only when
// first drawn. Only the last bytes are looked at; some tools append a little.
bool cutShort(const std::string& bytes) {
    auto endsWith = [&](std::string_view start, std::string_view end) {
        if (bytes.compare(0, start.size(), start) != 0) return false;
        std::string_view tail(bytes);
        tail = tail.substr(tail.size() - std::min<size_t>(tail.size(), 1024));
        return tail.find(end) == std::string_view::npos;
    };
    using namespace std::string_view_literals;
    return endsWith("\x89PNG\r\n\x1a\n"sv, "IEND"sv) || endsWith("\xff\xd8\xff"sv, "\xff\xd9"sv);
}

SDL_Surface* decode(const std::string& bytes) {
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return memory ? IMG_Load_RW(memory, 1) : nullptr;
}

SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Names already reported as missing or broken, so each is logged once.
bool firstReport(const std::string& name) {
    static std::set<std::string> reported;
    return reported.insert(name).second;
}
}  // namespace

Texture::Texture() : id_(nextTextureId++) {}

Texture::~Texture() {
    if (destroyHook) destroyHook(id_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::setDestroyHook(std::function<void(uint64_t)> hook) { destroyHook = std::move(hook); }

Texture* Texture::createWithSurface(const std::string& name, SDL_Surface* surface) {
    auto* texture = new Texture();
    texture->name_ = name;
    texture->surface_ = toRgba(surface);
    if (texture->surface_) {
        texture->width_ = texture->surface_->w;
        texture->height_ = texture->surface_->h;
    } else {
        texture->makePlaceholder();
    }
    texture->autorelease();
    return texture;
}

bool Texture::initWithFile(const std::string& name, const std::string& path) {
    name_ = name;
    // The file is read once: its header gives the size, and the bytes wait
    // here for the first decode.
    // No picture that fits is larger than its decoded pixels.
    std::error_code failure;
    if (!path.empty() && std::filesystem::file_size(path, failure) > LargestDecodedBytes && !failure) {
        if (firstReport(name))
            logWarn("texture: %s: the file is larger than %d MiB; drawing a placeholder", name.c_str(),
                    int(LargestDecodedBytes >> 20));
        makePlaceholder();
        return true;
    }
    std::optional<std::string> bytes = path.empty() ? std::nullopt : FileUtils::readFile(path);
    int width = 0, height = 0;
    if (bytes && cutShort(*bytes)) {
        if (firstReport(name)) logWarn("texture: %s: the file is cut short; drawing a placeholder", name.c_str());
    } else if (bytes && !pictureSize(*bytes, width, height)) {
        if (firstReport(name))
            logWarn("texture: %s: cannot decode (not a PNG or JPEG picture with a readable size)", name.c_str());
    } else if (bytes && tooLarge(width, height)) {
        if (firstReport(name))
            logWarn(
                "texture: %s: %d x %d pixels is larger than a picture may be (%d on a side, %d MiB decoded); "
                "drawing a placeholder",
                name.c_str(), width, height, largestSide, int(LargestDecodedBytes >> 20));
    } else if (bytes) {
        width_ = width;
        height_ = height;
        encoded_ = std::move(*bytes);
        return true;
    } else if (firstReport(name)) {
        logWarn("texture: missing image '%s'", name.c_str());
    }
    makePlaceholder();
    return true;
}

void Texture::limitSide(int pixels) { largestSide = std::clamp(pixels, 1, LargestSide); }

void Texture::makePlaceholder() const {
    auto* self = const_cast<Texture*>(this);
    self->placeholder_ = true;
    std::string().swap(self->encoded_);
    self->width_ = self->height_ = PlaceholderSize;
    if (surface_) SDL_FreeSurface(surface_);
    // A loud magenta-and-white checker: obviously not art.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, PlaceholderSize, PlaceholderSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    auto* pixels = static_cast<uint32_t*>(surface_->pixels);
    uint32_t magenta = SDL_MapRGBA(surface_->format, 230, 0, 200, 255);
    uint32_t white = SDL_MapRGBA(surface_->format, 255, 255, 255, 255);
    for (int y = 0; y < PlaceholderSize; ++y)
        for (int x = 0; x < PlaceholderSize; ++x)
            pixels[y * (surface_->pitch / 4) + x] = ((x / 10 + y / 10) % 2) ? magenta : white;
}

SDL_Surface* Texture::decodePixels(const std::string& encoded) { return toRgba(decode(encoded)); }

void Texture::adoptPixels(SDL_Surface* decoded, const std::string& reason) const {
    if (surface_ || placeholder_) {
        if (decoded) SDL_FreeSurface(decoded);
        return;
    }
    if (decoded && (decoded->w != width_ || decoded->h != height_)) {
        SDL_FreeSurface(decoded);
        decoded = nullptr;
    }
    surface_ = decoded;
    if (!surface_ && firstReport(name_)) logWarn("texture: %s: cannot decode (%s)", name_.c_str(), reason.c_str());
    if (!surface_) makePlaceholder();
}

void Texture::dropPixels() const {
    if (!surface_ || placeholder_ || encoded_.empty()) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

SDL_Surface* Texture::surface() const {
    if (!surface_ && !placeholder_) {
        SDL_Surface* decoded = decodePixels(encoded_);
        adoptPixels(decoded, decoded ? std::string() : IMG_GetError());
    }
    if (!surface_) makePlaceholder();
    return surface_;
}

TextureCache& TextureCache::instance() {
    // Never destroyed, like the director: sprites released during static
    // destruction still reach it, and its textures stay reachable to the end.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture* TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    auto* texture = new Texture();
    texture->initWithFile(file, FileUtils::fullPath(file));
    textures_[file] = texture;  // the cache keeps the creation reference
    return texture;
}

void TextureCache::add(const std::string& key, Texture* texture) {
    if (!texture) return;
    texture->retain();
    auto it = textures_.find(key);
    if (it != textures_.end()) it->second->release();
    textures_[key] = texture;
}

Texture* TextureCache::find(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAll() {
    std::map<std::string, Texture*> textures;
    textures.swap(textures_);
    for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
