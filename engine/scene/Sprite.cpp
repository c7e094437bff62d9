// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

// A sprite made empty is centred on its position like one made from a
// file, so an image set later shows where the file's would.
bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file) {
    // This call is virtual, so a subclass that overrides the plain init() has it run before the
    // image is set.
    init();
    setTexture(file);
    return true;
}

Sprite::~Sprite() {
    // The sprite holds one reference to its current texture, taken in setTexture.
    if (texture_) texture_->release();
}

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    Texture* texture = TextureCache::instance().get(file);
    // Setting the same texture again leaves its reference count alone.
    if (texture_ != texture) {
        if (texture) texture->retain();
        if (texture_) texture_->release();
        texture_ = texture;
    }
    // The size is set even when the texture did not change, which undoes an earlier
    // setContentSize. A null texture gives an empty size.
    setContentSize(texture_ ? texture_->size() : Size());
}

void Sprite::setTexture(Texture* texture) {
    // Retaining first keeps the texture alive when the caller passes the one already held.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    file_.clear();
    setContentSize(texture_ ? texture_->size() : Size());
}

void Sprite::draw(const DrawContext& context) {
    if (!texture_ || context.opacity == 0) return;
    Size size = getContentSize();
    // Flipping swaps the texture coordinates (u runs 1 to 0) and leaves the corners in place, so
    // the node's geometry is unaffected.
    float u0 = flippedX_ ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float vTop = flippedY_ ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
    Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
    const AffineTransform& t = context.transform;
    DrawVertex corners[4] = {{t.apply({0, 0}), {u0, vBottom}, color},
                             {t.apply({size.width, 0}), {u1, vBottom}, color},
                             {t.apply({0, size.height}), {u0, vTop}, color},
                             {t.apply({size.width, size.height}), {u1, vTop}, color}};
    context.list.addQuad(texture_, blend_, corners);
}

}  // namespace engine
