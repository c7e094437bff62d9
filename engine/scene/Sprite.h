// SPDX-License-Identifier: GPL-3.0-or-later
// An image node. Its content size is the image's size in design units.
#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    static Sprite* create(const std::string& file) { return engine::create<Sprite>(file); }
    static Sprite* create() { return engine::create<Sprite>(); }
    bool init() override;
    bool init(const std::string& file);
    ~Sprite() override;
    const char* typeName() const override { return "Sprite"; }
    void describe(NodeDescription& description) const override { description.file = file_; }

    // Replaces the image; the content size follows the new image.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    // The image file this sprite shows ("" when made from a texture in code).
    const std::string& getFile() const { return file_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(const DrawContext& context) override;

private:
    Texture* texture_ = nullptr;
    std::string file_;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_;
};

}  // namespace engine
