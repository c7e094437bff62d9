// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame draws, independent of any back end: textured triangles in
// design space (1024 x 768, y up), in draw order, with colour and blend.
// Nodes append to it while the director visits the scene; a back end (the
// SDL window, the headless PNG renderer) consumes it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/View.h"

namespace engine {

class Texture;

// OpenGL blend factors, as particle descriptions and skeletons write them.
enum BlendFactor : uint32_t {
    BlendZero = 0,
    BlendOne = 1,
    BlendSrcColor = 0x0300,
    BlendOneMinusSrcColor = 0x0301,
    BlendSrcAlpha = 0x0302,
    BlendOneMinusSrcAlpha = 0x0303,
    BlendDstAlpha = 0x0304,
    BlendOneMinusDstAlpha = 0x0305,
    BlendDstColor = 0x0306,
    BlendOneMinusDstColor = 0x0307,
};

struct BlendFunc {
    uint32_t src = BlendSrcAlpha;
    uint32_t dst = BlendOneMinusSrcAlpha;
    static constexpr BlendFunc normal() { return {BlendSrcAlpha, BlendOneMinusSrcAlpha}; }
    static constexpr BlendFunc premultiplied() { return {BlendOne, BlendOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendSrcAlpha, BlendOne}; }
    bool isAdditive() const { return dst == BlendOne; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

struct DrawVertex {
    Vec2 position;  // design space
    Vec2 uv;        // 0..1, v = 0 at the top of the image
    Color4B color;  // multiplies the texel; alpha includes the node opacity
};

struct DrawCommand {
    enum class Kind {
        Quad,  // 4 vertices: bottom-left, bottom-right, top-left, top-right
        Mesh,  // indexed triangles
    };
    Kind kind = Kind::Quad;
    const Texture* texture = nullptr;  // null draws the vertex colour alone
    BlendFunc blend;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

class DrawList {
public:
    void clear();
    void addQuad(const Texture* texture, BlendFunc blend, const DrawVertex (&corners)[4]);
    void addMesh(const Texture* texture, BlendFunc blend, const DrawVertex* vertices, uint32_t vertexCount,
                 const uint16_t* indices, uint32_t indexCount);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    // How the frame goes onto a screen of another shape.
    void setViewFit(ViewFit fit) { fit_ = fit; }
    ViewFit viewFit() const { return fit_; }
    // Which picture the border around a whole design area comes from: when
    // this number changes, the border is taken from this frame afresh.
    void setBackdrop(uint64_t backdrop) { backdrop_ = backdrop; }
    uint64_t backdrop() const { return backdrop_; }

private:
    ViewFit fit_ = ViewFit::Whole;
    uint64_t backdrop_ = 0;
    std::vector<DrawCommand> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
