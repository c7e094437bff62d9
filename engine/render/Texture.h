// SPDX-License-Identifier: GPL-3.0-or-later
// Images the scene draws, loaded once through the texture cache.
//
// A texture knows its size as soon as it exists (read from the PNG or JPEG
// file's header, so headless runs lay out with real sizes) and decodes its pixels,
// from the bytes read then, only when a renderer first asks for them. A file that is missing,
// unreadable or cut short becomes a fixed-size placeholder, logged once by name.
// The file's bytes stay (a fraction of the pixels' size), so a renderer that
// keeps a copy of its own can let the pixels go and they are decoded again
// only if they are asked for once more.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;

namespace engine {

class Texture : public Ref {
public:
    static constexpr int PlaceholderSize = 100;
    // A picture file larger than this on a side, or in decoded pixels, is
    // refused before it is decoded and drawn as the placeholder.
    static constexpr int LargestSide = 8192;
    static constexpr uint64_t LargestDecodedBytes = 64u << 20;
    // A renderer that takes smaller textures lowers the side (for pictures
    // loaded from then on).
    static void limitSide(int pixels);

    // Wraps pixels made in code (text, embedded particle images). Takes
    // ownership of the surface; null gives a placeholder.
    static Texture* createWithSurface(const std::string& name, SDL_Surface* surface);

    ~Texture() override;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(float(width_), float(height_)); }
    bool isPlaceholder() const { return placeholder_; }
    // A number unique to this texture for its lifetime; back ends key their
    // own copies by it.
    uint64_t id() const { return id_; }

    // RGBA pixels (SDL_PIXELFORMAT_RGBA32), decoded on first use. Never null.
    SDL_Surface* surface() const;

    // For decoding away from the main thread: whether the pixels are still
    // to be decoded, the file's bytes to decode them from, the decoding
    // itself (safe on any thread: it touches no texture), and handing its
    // result (or null, with the decoder's reason, which SDL keeps per
    // thread) over on the main thread.
    bool needsDecoding() const { return !surface_ && !placeholder_; }
    const std::string& encoded() const { return encoded_; }
    static SDL_Surface* decodePixels(const std::string& encoded);
    void adoptPixels(SDL_Surface* decoded, const std::string& reason) const;

    // Frees the decoded pixels when the file's bytes can make them again
    // (not for pixels made in code, nor a placeholder): for a renderer that
    // has made a lasting copy of its own, so the picture is not held twice.
    void dropPixels() const;

    // Called with the id of every texture destroyed, so back ends can free
    // their copies.
    static void setDestroyHook(std::function<void(uint64_t)> hook);

private:
    friend class TextureCache;
    Texture();
    bool initWithFile(const std::string& name, const std::string& path);
    void makePlaceholder() const;

    std::string name_;
    std::string encoded_;  // the file's bytes, to decode the pixels from
    int width_ = 0, height_ = 0;
    bool placeholder_ = false;
    uint64_t id_ = 0;
    mutable SDL_Surface* surface_ = nullptr;
};

class TextureCache {
public:
    static TextureCache& instance();

    // The texture for an image file name (found through the file search
    // paths); the cache keeps it until purged.
    Texture* get(const std::string& file);
    // Adds a texture made in code under a key; replaces an older one.
    void add(const std::string& key, Texture* texture);
    Texture* find(const std::string& key) const;

    void removeAll();
    // Drops textures nothing but the cache holds.
    void removeUnused();
    size_t count() const { return textures_.size(); }

private:
    std::map<std::string, Texture*> textures_;
};

}  // namespace engine
