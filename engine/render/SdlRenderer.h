// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a DrawList through an SDL_Renderer: the window's (OpenGL or
// software) or an offscreen software renderer on a plain surface.
//
// The design space (1024 x 768, y up) goes onto the renderer's output as the
// list's view fit says (View.h), y flipped: shown whole, with the border
// around it drawn from the scene's own picture (Border.h) and nothing of
// the scene drawn over the border, or stretched to fill the output. A quad can go as a
// plain copy when it is an upright rectangle, as a rotated/flipped copy when
// it is a turned or mirrored rectangle, and as triangles always (the only
// way when it is skewed, as a rotated child of a squeezed parent is, or has
// per-corner colours); the submission chooses among them. Meshes are always
// triangles. Consecutive triangle commands with the same texture and blend
// go to SDL in one call.
//
// SDL copies of engine textures are made on first use, keyed by texture id,
// with linear filtering, and freed when the engine texture is destroyed or
// this renderer goes away. A renderer that lasts (the window's) lets the
// engine texture drop its decoded pixels once copied, so a picture is held
// once, not twice; a large PNG not decoded yet it reads from the file's bytes
// straight into its copy, a band of rows at a time, so not even for a moment
// (prepareUntil spreads that over frames).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/base/Geometry.h"
#include "engine/render/Border.h"
#include "engine/render/DrawList.h"
#include "engine/render/PngRows.h"

namespace engine {

class SdlRenderer {
public:
    enum class Submission {
        Copies,         // copies for rectangles (turned or not), triangles where a copy can't draw it
        UprightCopies,  // plain copies for upright rectangles, batched triangles for the rest
        Geometry,       // every command as batched triangles
    };

    // Counters of the last draw(), for tests and the benchmark.
    struct Stats {
        uint32_t copies = 0;         // plain copies
        uint32_t rotatedCopies = 0;  // copy-ex (rotation or flip)
        uint32_t fills = 0;          // untextured rectangles
        uint32_t geometryCalls = 0;  // SDL_RenderGeometry calls
        uint32_t triangles = 0;      // triangles sent through them
    };

    // The renderer is borrowed and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The submission that measured fastest on this kind of renderer (see
    // bench/README.md): on the software renderer plain copies
    // for upright quads and triangles for turned ones (SDL's software
    // rotated copy turns a whole temporary image per call), on GPU renderers
    // batched triangles.
    static Submission preferredSubmission(SDL_Renderer* renderer);
    void setSubmission(Submission submission) { submission_ = submission; }
    Submission submission() const { return submission_; }

    void setDesignSize(Size size) { designSize_ = size; }

    // Draws the list over what the target holds (the caller clears and
    // presents).
    void draw(const DrawList& list);
    // Where the last draw put the design area on the output.
    const View& view() const { return view_; }

    // Draws again only the parts of the picture inside the boxes (design
    // space), over the frame the output holds from the last draw: exactly
    // the pixels a whole draw of the list would give there, for a fraction
    // of its cost. Each part is cleared and drawn with the output cut to
    // it, which SDL's software rasteriser does pixel for pixel as a whole
    // draw would, but for a scaled copy: SDL cuts one by moving its source
    // to whole texels, so a scaled copy the part's edge cuts is drawn from
    // its stretched picture, made once as SDL stretches a copy. False, with
    // nothing drawn, where that cannot be exact or would not pay: on a GPU
    // renderer (whose back buffer is not kept), around a letterboxed
    // picture (cut at the design area's edge), or when the parts cover
    // most of the output; then the caller draws the whole picture.
    bool drawParts(const DrawList& list, const std::vector<Rect>& boxes);
    // The output rectangles the last drawParts drew: all of the output that
    // frame changed.
    const std::vector<SDL_Rect>& drawnParts() const { return drawnParts_; }
    // Parts cover more than this share of the output: the whole is drawn.
    static constexpr double LargestPartsShare = 0.5;

    // Makes the SDL copy of a texture now (decoding it if need be), so the
    // first frame that draws it does not pay for it. A copy read in bands
    // stops at `deadline` (a performance counter; 0: none) and goes on from
    // there next time. True once the copy is whole.
    bool prepareUntil(const Texture* texture, uint64_t deadline);
    bool hasCopyOf(const Texture* texture) const;
    // Whether the copy of this texture is read in bands from the file's
    // bytes (then nothing should decode its pixels beforehand).
    bool copiesInBands(const Texture* texture) const;
    // Decoded size from which a PNG is read in bands.
    static constexpr size_t BandedFromBytes = 4 << 20;

    // Whether the engine textures let their decoded pixels go once this
    // renderer has its copy (off by default: a renderer made for one
    // picture, as a headless screenshot's is, would have every image
    // decoded again for the next).
    void setDropsDecodedPixels(bool drops) { dropsDecodedPixels_ = drops; }

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    const Stats& stats() const { return stats_; }
    size_t textureCount() const { return textures_.size(); }
    // Frees every SDL copy; the next draw makes them again.
    void releaseTextures();

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    void drawCommands(const DrawList& list);
    // The border around the design area: taken from the list when its
    // backdrop changed, made for this output when either changed, drawn
    // where the design area does not reach.
    void drawBorder(const DrawList& list);
    bool takeBackdrop(const DrawList& list);
    void releaseBorder();

    SDL_Texture* textureFor(const Texture* texture);
    // Reads bands of a banded copy until the deadline (0: to the end); once
    // whole the copy is in textures_. A broken file is left to the decoder,
    // which makes its placeholder.
    enum class Bands { Whole, Unfinished, Broken };
    Bands readBands(const Texture* texture, uint64_t deadline);
    SDL_BlendMode blendModeFor(BlendFunc blend) const;
    void forgetTexture(uint64_t id);
    // The view of the list on the output and the scales it gives.
    void fitToOutput(const DrawList& list);
    SDL_FPoint toPixels(Vec2 design) const;
    SDL_Rect pixelBox(const Rect& design) const;
    std::vector<SDL_Rect> partsCovering(const std::vector<Rect>& boxes, const SDL_Rect& output) const;
    void drawPart(const DrawList& list, const std::vector<SDL_Rect>& commandBoxes, const SDL_Rect& part);
    // A scaled copy that a part's edge cuts, which SDL would cut by moving
    // its source: its stretched picture, made once the way SDL stretches a
    // copy it does not cut, and kept while frames draw it.
    SDL_Texture* stretched(const DrawCommand& command, SDL_Texture* texture, const SDL_Rect& source, int width,
                           int height);
    void dropUnusedStretched();

    // How a quad is drawn when a copy can draw it exactly.
    struct CopyPlan {
        SDL_Rect source{};
        SDL_FRect destination{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        Color4B color;
    };
    bool planCopy(const DrawList& list, const DrawCommand& command, SDL_Texture* texture, CopyPlan& plan) const;
    void drawCopy(const CopyPlan& plan, SDL_Texture* texture, SDL_BlendMode blend);
    // In a part: a scaled copy cut by the part's edge, from its stretched
    // picture; false when it is not one.
    bool drawCutCopy(const DrawCommand& command, const CopyPlan& plan, SDL_Texture* texture, SDL_BlendMode blend);
    void drawCommand(const DrawList& list, const DrawCommand& command, CopyPlan& plan);
    void appendToBatch(const DrawList& list, const DrawCommand& command, SDL_Texture* texture, SDL_BlendMode blend);
    void flushBatch();

    static void onTextureDestroyed(uint64_t id);

    SDL_Renderer* renderer_;
    Submission submission_;
    bool customBlendModes_ = false;
    // SDL's software renderer redraws any two triangles that share an edge
    // and look like an upright rectangle as a flipped copy, which loses a
    // quarter turn and misreads degenerate triangles (the round fade's
    // closed circle). Triangles with vertices of their own never qualify.
    bool unsharedTriangles_ = false;
    bool dropsDecodedPixels_ = false;
    Size designSize_{1024, 768};
    View view_;
    float scaleX_ = 1, scaleY_ = 1;
    Backdrop backdrop_;
    uint64_t backdropOf_ = 0;  // the list backdrop it was taken from
    bool hasBackdrop_ = false;
    SDL_Texture* backdropTarget_ = nullptr;
    SDL_Texture* border_ = nullptr;
    View borderFor_;  // the view the border texture was made for
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
#ifdef TOBBOLO_BANDED_PNG
    struct BandedCopy {
        SDL_Texture* texture = nullptr;
        std::unique_ptr<PngRows> rows;
    };
    std::unordered_map<uint64_t, BandedCopy> banding_;  // copies begun, not yet whole
    std::vector<uint8_t> band_;                         // rows on their way into one
#endif
    uint64_t lastId_ = 0;  // one-entry cache in front of the map: sprites often share a texture
    SDL_Texture* lastSdlTexture_ = nullptr;
    bool badMeshLogged_ = false;
    Batch batch_;
    Stats stats_;

    bool inPart_ = false;
    SDL_Rect part_{};
    struct Stretched {
        uint64_t texture = 0;
        SDL_Rect source{};
        int width = 0, height = 0;
        SDL_Texture* picture = nullptr;
        uint64_t lastUsed = 0;
    };
    std::vector<Stretched> stretched_;
    std::vector<SDL_Rect> drawnParts_;
    uint64_t partFrames_ = 0;
};

}  // namespace engine
