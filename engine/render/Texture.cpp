// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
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

// The size of a PNG from its header, without decoding the pixels; start-up
// lays out hundreds of images it may never draw.
bool pngSize(const std::string& bytes, int& width, int& height) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 24 || std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    width = static_cast<int>(readBigEndian(header + 16));
    height = static_cast<int>(readBigEndian(header + 20));
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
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
    std::optional<std::string> bytes = path.empty() ? std::nullopt : FileUtils::readFile(path);
    if (bytes && cutShort(*bytes)) {
        if (firstReport(name)) logWarn("texture: %s: the file is cut short; drawing a placeholder", name.c_str());
    } else if (bytes && pngSize(*bytes, width_, height_)) {
        encoded_ = std::move(*bytes);
        return true;
    } else if (bytes) {
        // Not a PNG (the one JPEG) or an odd header: decode now to learn the size.
        surface_ = toRgba(decode(*bytes));
        if (surface_) {
            width_ = surface_->w;
            height_ = surface_->h;
            encoded_ = std::move(*bytes);
            return true;
        }
        if (firstReport(name)) logWarn("texture: %s: cannot decode (%s)", name.c_str(), IMG_GetError());
    } else if (firstReport(name)) {
        logWarn("texture: missing image '%s'", name.c_str());
    }
    makePlaceholder();
    return true;
}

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
