// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL_timer.h>

#include "engine/base/Log.h"
#include "engine/render/FrameChanges.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Corners closer than this (in output pixels) count as the same point, so
// float noise from long transform chains does not push an upright sprite off
// the copy path.
constexpr float kPixelTolerance = 0.01f;

// Texture coordinates must land this close to whole texels for a copy, whose
// source rectangle is in whole texels.
constexpr float kTexelTolerance = 0.01f;

// Built on first use, so the list exists by the time the first renderer registers, even during
// static initialisation.
std::vector<SdlRenderer*>& liveRenderers() {
    static std::vector<SdlRenderer*> renderers;
    return renderers;
}

SDL_BlendFactor sdlFactor(uint32_t factor) {
    switch (factor) {
        case BlendZero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendOne:
            return SDL_BLENDFACTOR_ONE;
        case BlendSrcColor:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendOneMinusSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendSrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendOneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendDstAlpha:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendOneMinusDstAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendDstColor:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendOneMinusDstColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default:
            return SDL_BLENDFACTOR_ONE;
    }
}

SDL_BlendMode customMode(BlendFunc blend) {
    // Alpha composes "over" whatever the colour factors are: the target's
    // alpha only matters for screenshots, which should stay opaque.
    return SDL_ComposeCustomBlendMode(sdlFactor(blend.src), sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A renderer that cannot describe itself counts as software, which selects upright copies and
// unshared triangles.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
}

bool nearWhole(float value) { return std::fabs(value - std::round(value)) <= kTexelTolerance; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), submission_(preferredSubmission(renderer)) {
    ENGINE_ASSERT(renderer != nullptr, "SdlRenderer needs an SDL renderer");
    // The software renderer knows only SDL's fixed blend modes; probe
    // rather than guess from the name.
    customBlendModes_ = SDL_SetRenderDrawBlendMode(renderer_, customMode(BlendFunc::premultiplied())) == 0;
    unsharedTriangles_ = isSoftware(renderer_);
    // Undoes the probe above, which may have left the custom mode set for draws and fills.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // One static hook serves all renderers, so it is set only when the list goes from empty to
    // one. With no renderer alive the hook loops over nothing.
    if (liveRenderers().empty()) Texture::setDestroyHook(&SdlRenderer::onTextureDestroyed);
    liveRenderers().push_back(this);
}

SdlRenderer::~SdlRenderer() {
    releaseTextures();
    releaseBorder();
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

SdlRenderer::Submission SdlRenderer::preferredSubmission(SDL_Renderer* renderer) {
    return isSoftware(renderer) ? Submission::UprightCopies : Submission::Geometry;
}

void SdlRenderer::onTextureDestroyed(uint64_t id) {
    for (SdlRenderer* renderer : liveRenderers()) renderer->forgetTexture(id);
}

void SdlRenderer::forgetTexture(uint64_t id) {
#ifdef TOBBOLO_BANDED_PNG
    if (auto begun = banding_.find(id); begun != banding_.end()) {
        SDL_DestroyTexture(begun->second.texture);
        banding_.erase(begun);
    }
#endif
    std::erase_if(stretched_, [&](const Stretched& kept) {
        if (kept.texture != id) return false;
        SDL_DestroyTexture(kept.picture);
        return true;
    });
    auto found = textures_.find(id);
    if (found == textures_.end()) return;
    if (found->second) SDL_DestroyTexture(found->second);
    textures_.erase(found);
    if (lastId_ == id) {
        lastId_ = 0;
        lastSdlTexture_ = nullptr;
    }
}

void SdlRenderer::releaseTextures() {
    for (const Stretched& kept : stretched_) SDL_DestroyTexture(kept.picture);
    stretched_.clear();
    for (auto& [id, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    textures_.clear();
#ifdef TOBBOLO_BANDED_PNG
    for (auto& [id, copy] : banding_) SDL_DestroyTexture(copy.texture);
    banding_.clear();
#endif
    lastId_ = 0;
    lastSdlTexture_ = nullptr;
}

// Looks in the one-entry cache, then in the map, and only then makes a copy: in bands where that
// applies, else from the decoded surface. With deadline 0 readBands runs to the end, continuing a
// copy that prepareUntil began, and a Broken result falls through to the surface.
SDL_Texture* SdlRenderer::textureFor(const Texture* texture) {
    const uint64_t id = texture->id();
    // Zero marks the cache as empty, so an id of 0 goes to the map.
    if (id == lastId_ && lastId_ != 0) return lastSdlTexture_;
    SDL_Texture* made = nullptr;
    auto found = textures_.find(id);
    if (found != textures_.end()) {
        made = found->second;
    } else if (copiesInBands(texture) && readBands(texture, 0) == Bands::Whole) {
        made = textures_.at(id);
    } else {
        made = SDL_CreateTextureFromSurface(renderer_, texture->surface());
        if (made) {
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            // Only after SDL has its own copy; on failure the decoded pixels are kept.
            if (dropsDecodedPixels_) texture->dropPixels();
        } else {
            // Kept as null so the failure is logged once, not every frame.
            logWarn("render: %s: cannot make a texture: %s", texture->name().c_str(), SDL_GetError());
        }
        textures_.emplace(id, made);
    }
    // A null result is cached like a good one, so a run of commands with a failed texture skips
    // the map too.
    lastId_ = id;
    lastSdlTexture_ = made;
    return made;
}

// A failed copy counts as well, since its null entry is in the map.
bool SdlRenderer::hasCopyOf(const Texture* texture) const { return textures_.count(texture->id()) != 0; }

// The deadline binds only the banded path; any other texture is made in one go, however long that
// takes. After Whole, textureFor just finds the finished copy, and after Broken it ends up with
// the decoded surface.
bool SdlRenderer::prepareUntil(const Texture* texture, uint64_t deadline) {
    if (hasCopyOf(texture)) return true;
    if (copiesInBands(texture) && readBands(texture, deadline) == Bands::Unfinished) return false;
    textureFor(texture);
    return true;
}

bool SdlRenderer::copiesInBands(const Texture* texture) const {
#ifdef TOBBOLO_BANDED_PNG
    // Banding pays only where decoded pixels would be dropped anyway and do not exist yet. The
    // size_t casts keep the product out of int arithmetic; a 1024 x 1024 picture is exactly 4 MiB
    // and qualifies.
    return dropsDecodedPixels_ && texture->needsDecoding() &&
           size_t(texture->width()) * size_t(texture->height()) * 4 >= BandedFromBytes &&
           PngRows::looksLikePng(texture->encoded());
#else
    (void)texture;
    return false;
#endif
}

SdlRenderer::Bands SdlRenderer::readBands(const Texture* texture, uint64_t deadline) {
#ifdef TOBBOLO_BANDED_PNG
    const uint64_t id = texture->id();
    auto found = banding_.find(id);
    if (found == banding_.end()) {
        BandedCopy copy;
        copy.rows = PngRows::open(texture->encoded());
        if (!copy.rows || copy.rows->width() != texture->width() || copy.rows->height() != texture->height())
            return Bands::Broken;
        copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                         texture->height());
        if (!copy.texture) return Bands::Broken;
        SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
        found = banding_.emplace(id, std::move(copy)).first;
    }
    BandedCopy& copy = found->second;
    // 64 rows of the widest picture are a fraction of a MiB, and a
    // millisecond or two to decode.
    constexpr int BandRows = 64;
    const int width = copy.rows->width(), height = copy.rows->height();
    band_.resize(size_t(width) * 4 * BandRows);
    while (copy.rows->rowsRead() < height) {
        const int top = copy.rows->rowsRead();
        const int read = copy.rows->read(band_.data(), BandRows);
        if (read <= 0) {
            SDL_DestroyTexture(copy.texture);
            banding_.erase(found);
            return Bands::Broken;
        }
        const SDL_Rect rows{0, top, width, read};
        SDL_UpdateTexture(copy.texture, &rows, band_.data(), width * 4);
        if (deadline && copy.rows->rowsRead() < height && SDL_GetPerformanceCounter() >= deadline)
            return Bands::Unfinished;
    }
    std::vector<uint8_t>().swap(band_);
    textures_.emplace(id, copy.texture);
    banding_.erase(found);
    return Bands::Whole;
#else
    (void)texture;
    (void)deadline;
    return Bands::Broken;
#endif
}

// Fixed modes are tried first because SDL's software renderer accepts them; custom modes are used
// only if the constructor's probe succeeded.
SDL_BlendMode SdlRenderer::blendModeFor(BlendFunc blend) const {
    if (blend == BlendFunc::normal()) return SDL_BLENDMODE_BLEND;
    if (blend == BlendFunc{BlendSrcAlpha, BlendOne}) return SDL_BLENDMODE_ADD;
    if (blend == BlendFunc{BlendDstColor, BlendOneMinusSrcAlpha}) return SDL_BLENDMODE_MUL;
    // Both pairs multiply source by target: 0.5 over 0.4 gives 0.5 x 0.4 + 0 or 0 + 0.4 x 0.5,
    // which is 0.2 either way.
    if (blend == BlendFunc{BlendDstColor, BlendZero} || blend == BlendFunc{BlendZero, BlendSrcColor}) {
        return SDL_BLENDMODE_MOD;
    }
    if (blend == BlendFunc{BlendOne, BlendZero}) return SDL_BLENDMODE_NONE;
    if (customBlendModes_) return customMode(blend);
    // The nearest fixed mode: anything that adds onto the target is additive,
    // the rest composes over it.
    return blend.isAdditive() || blend.dst == BlendOneMinusSrcColor ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_FPoint SdlRenderer::toPixels(Vec2 design) const {
    return {view_.area.minX() + design.x * scaleX_, view_.area.minY() + (designSize_.height - design.y) * scaleY_};
}

void SdlRenderer::fitToOutput(const DrawList& list) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    view_ = View::fit(designSize_, Size(float(width), float(height)), list.viewFit());
    scaleX_ = view_.area.size.width / designSize_.width;
    scaleY_ = view_.area.size.height / designSize_.height;
}

void SdlRenderer::draw(const DrawList& list) {
    stats_ = {};
    fitToOutput(list);
    const bool border = view_.hasBorder();
    if (border) {
        drawBorder(list);
        fitToOutput(list);
        // What lies beyond the design area's edges stays off the border.
        const SDL_Rect area{int(view_.area.minX()), int(view_.area.minY()), int(view_.area.size.width),
                            int(view_.area.size.height)};
        SDL_RenderSetClipRect(renderer_, &area);
    }
    drawCommands(list);
    if (border) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawCommands(const DrawList& list) {
    CopyPlan plan;
    for (const DrawCommand& command : list.commands()) drawCommand(list, command, plan);
    flushBatch();
}

void SdlRenderer::drawCommand(const DrawList& list, const DrawCommand& command, CopyPlan& plan) {
    SDL_Texture* texture = nullptr;
    if (command.texture) {
        texture = textureFor(command.texture);
        if (!texture) return;
    }
    const SDL_BlendMode blend = blendModeFor(command.blend);
    if (command.kind == DrawCommand::Kind::Quad && submission_ != Submission::Geometry &&
        planCopy(list, command, texture, plan) &&
        (submission_ == Submission::Copies || (plan.angle == 0 && plan.flip == SDL_FLIP_NONE))) {
        flushBatch();
        if (!drawCutCopy(command, plan, texture, blend)) drawCopy(plan, texture, blend);
    } else {
        appendToBatch(list, command, texture, blend);
    }
}

SDL_Rect SdlRenderer::pixelBox(const Rect& design) const {
    // A pixel or two of margin: SDL cuts positions to whole pixels, and
    // a triangle's edge may light the pixel next to it.
    const SDL_FPoint a = toPixels(design.origin), b = toPixels({design.maxX(), design.maxY()});
    const int left = int(std::floor(std::min(a.x, b.x))) - 2, right = int(std::ceil(std::max(a.x, b.x))) + 2;
    const int top = int(std::floor(std::min(a.y, b.y))) - 2, bottom = int(std::ceil(std::max(a.y, b.y))) + 2;
    return {left, top, right - left, bottom - top};
}

bool SdlRenderer::drawParts(const DrawList& list, const std::vector<Rect>& boxes) {
    // Only the software renderer keeps its output from frame to frame.
    if (!unsharedTriangles_) return false;
    fitToOutput(list);
    // Around a letterboxed picture the whole draw cuts the scene at the
    // design area's edge, and SDL cuts a scaled copy there by moving its
    // source to whole texels: a part could not give those pixels exactly.
    if (view_.hasBorder()) return false;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect output{0, 0, width, height};
    std::vector<SDL_Rect> parts = partsCovering(boxes, output);
    auto area = [](const SDL_Rect& r) { return int64_t(r.w) * r.h; };
    int64_t covered = 0;
    for (const SDL_Rect& part : parts) covered += area(part);
    if (double(covered) > LargestPartsShare * double(area(output))) return false;
    drawnParts_ = parts;

    ++partFrames_;
    std::vector<SDL_Rect> commandBoxes;
    commandBoxes.reserve(list.commands().size());
    for (const DrawCommand& command : list.commands()) {
        commandBoxes.push_back(command.vertexCount ? pixelBox(FrameChanges::boxOf(list, command)) : SDL_Rect{});
    }
    stats_ = {};
    for (const SDL_Rect& part : drawnParts_) drawPart(list, commandBoxes, part);
    dropUnusedStretched();
    return true;
}

std::vector<SDL_Rect> SdlRenderer::partsCovering(const std::vector<Rect>& boxes, const SDL_Rect& output) const {
    // The changed boxes mark the tiles of a grid they touch (a frame may
    // change in hundreds of small boxes: particles); the marked tiles make
    // rectangles, row by row and then down the rows, and those merge while
    // there are too many or a merge wastes little. Each part costs a pass
    // over the list and a copy into place.
    constexpr int Tile = 16;
    const int columns = (output.w + Tile - 1) / Tile, rows = (output.h + Tile - 1) / Tile;
    std::vector<uint8_t> marked(size_t(columns) * size_t(rows), 0);
    for (const Rect& box : boxes) {
        SDL_Rect pixels = pixelBox(box), inside;
        if (!SDL_IntersectRect(&pixels, &output, &inside)) continue;
        for (int row = inside.y / Tile; row <= (inside.y + inside.h - 1) / Tile; ++row) {
            for (int column = inside.x / Tile; column <= (inside.x + inside.w - 1) / Tile; ++column) {
                marked[size_t(row) * size_t(columns) + size_t(column)] = 1;
            }
        }
    }
    std::vector<SDL_Rect> parts;
    std::vector<size_t> open;  // parts that reach the row above, by index
    for (int row = 0; row < rows; ++row) {
        std::vector<size_t> reaching;
        for (int column = 0; column < columns;) {
            if (!marked[size_t(row) * size_t(columns) + size_t(column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && marked[size_t(row) * size_t(columns) + size_t(column)]) ++column;
            const SDL_Rect run{first * Tile, row * Tile, (column - first) * Tile, Tile};
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t i) { return parts[i].x == run.x && parts[i].w == run.w; });
            if (above != open.end()) {
                parts[*above].h += Tile;
                reaching.push_back(*above);
            } else {
                parts.push_back(run);
                reaching.push_back(parts.size() - 1);
            }
        }
        open.swap(reaching);
    }
    auto area = [](const SDL_Rect& r) { return int64_t(r.w) * r.h; };
    auto waste = [&](const SDL_Rect& a, const SDL_Rect& b) {
        const int left = std::min(a.x, b.x), right = std::max(a.x + a.w, b.x + b.w);
        const int top = std::min(a.y, b.y), bottom = std::max(a.y + a.h, b.y + b.h);
        return int64_t(right - left) * (bottom - top) - area(a) - area(b);
    };
    auto merge = [](SDL_Rect& into, const SDL_Rect& other) { SDL_UnionRect(&into, &other, &into); };
    // Scattered changes first pair off, halving the parts a pass, so the
    // closest pairs are looked for among a few.
    constexpr size_t Few = 64;
    while (parts.size() > Few) {
        std::vector<SDL_Rect> paired;
        std::vector<bool> taken(parts.size(), false);
        for (size_t a = 0; a < parts.size(); ++a) {
            if (taken[a]) continue;
            size_t best = a;
            for (size_t b = a + 1; b < parts.size(); ++b) {
                if (!taken[b] && (best == a || waste(parts[a], parts[b]) < waste(parts[a], parts[best]))) best = b;
            }
            SDL_Rect part = parts[a];
            if (best != a) {
                merge(part, parts[best]);
                taken[best] = true;
            }
            paired.push_back(part);
        }
        parts.swap(paired);
    }
    // A part's pass and its clipped calls cost far less than the pixels a
    // merge adds around scattered changes (a few sparkles across the screen
    // made one part of a third of it): parts merge only while there are many
    // or the merge wastes little.
    constexpr size_t MostParts = 32;
    constexpr int64_t LittleWaste = 32 * 32;
    while (parts.size() > 1) {
        size_t bestA = 0, bestB = 1;
        for (size_t a = 0; a < parts.size(); ++a) {
            for (size_t b = a + 1; b < parts.size(); ++b) {
                if (waste(parts[a], parts[b]) < waste(parts[bestA], parts[bestB])) {
                    bestA = a;
                    bestB = b;
                }
            }
        }
        if (parts.size() <= MostParts && waste(parts[bestA], parts[bestB]) > LittleWaste) break;
        merge(parts[bestA], parts[bestB]);
        parts.erase(parts.begin() + std::ptrdiff_t(bestB));
    }
    for (SDL_Rect& part : parts) SDL_IntersectRect(&part, &output, &part);
    return parts;
}

void SdlRenderer::drawPart(const DrawList& list, const std::vector<SDL_Rect>& commandBoxes, const SDL_Rect& part) {
    inPart_ = true;
    part_ = part;
    SDL_RenderSetClipRect(renderer_, &part);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &part);
    CopyPlan plan;
    const std::vector<DrawCommand>& commands = list.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (SDL_HasIntersection(&commandBoxes[i], &part)) drawCommand(list, commands[i], plan);
    }
    flushBatch();
    SDL_RenderSetClipRect(renderer_, nullptr);
    inPart_ = false;
}

bool SdlRenderer::drawCutCopy(const DrawCommand& command, const CopyPlan& plan, SDL_Texture* texture,
                              SDL_BlendMode blend) {
    if (!inPart_ || !texture) return false;
    // As SDL's software renderer cuts the copy to whole pixels.
    const int x = int(plan.destination.x), y = int(plan.destination.y);
    const int width = int(plan.destination.w), height = int(plan.destination.h);
    const bool scaled = width != plan.source.w || height != plan.source.h;
    const bool cut = x < part_.x || y < part_.y || x + width > part_.x + part_.w || y + height > part_.y + part_.h;
    if (!scaled || !cut || width <= 0 || height <= 0) return false;
    SDL_Texture* picture = stretched(command, texture, plan.source, width, height);
    if (!picture) return false;
    SDL_RenderSetClipRect(renderer_, &part_);  // making a picture drew elsewhere
    const Color4B& c = plan.color;
    SDL_SetTextureColorMod(picture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture, c.a);
    SDL_SetTextureBlendMode(picture, blend);
    const SDL_Rect destination{x, y, width, height};
    SDL_RenderCopy(renderer_, picture, nullptr, &destination);
    ++stats_.copies;
    return true;
}

SDL_Texture* SdlRenderer::stretched(const DrawCommand& command, SDL_Texture* texture, const SDL_Rect& source, int width,
                                    int height) {
    const uint64_t id = command.texture->id();
    for (Stretched& kept : stretched_) {
        if (kept.texture == id && SDL_RectEquals(&kept.source, &source) && kept.width == width &&
            kept.height == height) {
            kept.lastUsed = partFrames_;
            return kept.picture;
        }
    }
    // Stretched as SDL stretches a copy it does not cut: the whole source,
    // with no blending or tint, onto a picture of the copy's size in the
    // source's own format; tint and blend come with the copy.
    uint32_t format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* picture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture) return nullptr;
    SDL_Texture* into = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopy(renderer_, texture, &source, &whole);
    SDL_SetRenderTarget(renderer_, into);
    stretched_.push_back({id, source, width, height, picture, partFrames_});
    return picture;
}

void SdlRenderer::dropUnusedStretched() {
    // Kept while frames draw them; one unused for two seconds of parts
    // (a scene gone, a picture that moved) goes.
    constexpr uint64_t Unused = 120;
    std::erase_if(stretched_, [&](const Stretched& kept) {
        if (partFrames_ - kept.lastUsed <= Unused) return false;
        SDL_DestroyTexture(kept.picture);
        return true;
    });
}

namespace {

// The backdrop's width in texels (its height keeps the design's shape): a
// quarter of the design's resolution is plenty for a picture to be blurred.
constexpr int kBackdropWidth = 256;
constexpr int kBackdropBlur = 6;
// Screen pixels to a texel of the border texture, which is drawn scaled up.
constexpr int kBorderStep = 8;

}  // namespace

void SdlRenderer::releaseBorder() {
    if (backdropTarget_) SDL_DestroyTexture(backdropTarget_);
    if (border_) SDL_DestroyTexture(border_);
    backdropTarget_ = border_ = nullptr;
    hasBackdrop_ = false;
}

bool SdlRenderer::takeBackdrop(const DrawList& list) {
    const int width = kBackdropWidth;
    const int height = std::max(1, int(std::lround(float(width) * designSize_.height / designSize_.width)));
    if (!backdropTarget_) {
        backdropTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!backdropTarget_) return false;
    }
    // Drawn through this renderer, which holds the scene's pictures already,
    // onto a small target of the design's shape, and read back.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, backdropTarget_) != 0) return false;
    const View outer = view_;
    view_ = View::fit(designSize_, Size(float(width), float(height)), ViewFit::Stretch);
    scaleX_ = float(width) / designSize_.width;
    scaleY_ = float(height) / designSize_.height;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Stats stats = stats_;
    drawCommands(list);
    stats_ = stats;
    backdrop_.width = width;
    backdrop_.height = height;
    backdrop_.pixels.resize(size_t(width) * size_t(height) * 4);
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, backdrop_.pixels.data(), width * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    view_ = outer;
    if (!read) return false;
    backdrop_.blur(kBackdropBlur);
    return true;
}

void SdlRenderer::drawBorder(const DrawList& list) {
    bool remake = !border_ || !(borderFor_.screen == view_.screen) || !(borderFor_.area == view_.area);
    if (!hasBackdrop_ || backdropOf_ != list.backdrop()) {
        if (!takeBackdrop(list)) {
            if (!hasBackdrop_) logWarn("render: no picture for the border: %s", SDL_GetError());
            return;
        }
        hasBackdrop_ = true;
        backdropOf_ = list.backdrop();
        remake = true;
    }
    if (remake) {
        const BorderImage image = makeBorder(backdrop_, view_, kBorderStep);
        if (border_) SDL_DestroyTexture(border_);
        border_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!border_) return;
        SDL_UpdateTexture(border_, nullptr, image.pixels.data(), image.width * 4);
        SDL_SetTextureScaleMode(border_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(border_, SDL_BLENDMODE_NONE);
        borderFor_ = view_;
    }
    // Only the strips beside the design area, each widened to whole texels
    // (the game covers what reaches into its area): scaling the whole
    // screen's worth every frame would cost the software renderer dearly.
    const int step = kBorderStep;
    const int left = int(view_.area.minX()), top = int(view_.area.minY());
    const int right = int(view_.area.maxX()), bottom = int(view_.area.maxY());
    const int screenW = int(view_.screen.width), screenH = int(view_.screen.height);
    auto strip = [&](int x0, int y0, int x1, int y1) {
        if (x1 <= x0 || y1 <= y0) return;
        const int tx0 = x0 / step, ty0 = y0 / step;
        const int tx1 = (x1 + step - 1) / step, ty1 = (y1 + step - 1) / step;
        const SDL_Rect source{tx0, ty0, tx1 - tx0, ty1 - ty0};
        const SDL_Rect destination{tx0 * step, ty0 * step, (tx1 - tx0) * step, (ty1 - ty0) * step};
        SDL_RenderCopy(renderer_, border_, &source, &destination);
    };
    strip(0, 0, left, screenH);
    strip(right, 0, screenW, screenH);
    strip(left, 0, right, top);
    strip(left, bottom, right, screenH);
}

// A quad can be a copy when its corners form a rectangle (in output pixels),
// one colour covers it and its texture coordinates cut an upright
// rectangle of whole texels out of the image.
bool SdlRenderer::planCopy(const DrawList& list, const DrawCommand& command, SDL_Texture* texture,
                           CopyPlan& plan) const {
    const DrawVertex* corner = &list.vertices()[command.firstVertex];  // BL, BR, TL, TR
    plan.color = corner[0].color;
    for (int i = 1; i < 4; ++i) {
        if (!(corner[i].color == plan.color)) return false;
    }
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corner[i].position);
    if (std::fabs(p[3].x - (p[1].x + p[2].x - p[0].x)) > kPixelTolerance ||
        std::fabs(p[3].y - (p[1].y + p[2].y - p[0].y)) > kPixelTolerance) {
        return false;
    }
    const Vec2 a(p[1].x - p[0].x, p[1].y - p[0].y), b(p[2].x - p[0].x, p[2].y - p[0].y);
    if (!texture) {
        const bool upright = (std::fabs(a.y) <= kPixelTolerance && std::fabs(b.x) <= kPixelTolerance) ||
                             (std::fabs(a.x) <= kPixelTolerance && std::fabs(b.y) <= kPixelTolerance);
        if (!upright) return false;
        // Edges on whole pixels: SDL fills from a truncated corner with a
        // truncated size, which drops the last column or row of a
        // rectangle that starts part-way into a pixel.
        const float left = std::round(std::min(p[0].x, p[3].x)), right = std::round(std::max(p[0].x, p[3].x));
        const float top = std::round(std::min(p[0].y, p[3].y)), bottom = std::round(std::max(p[0].y, p[3].y));
        plan.destination = {left, top, right - left, bottom - top};
        return true;
    }

    // The texture coordinates must cut an upright rectangle out of the
    // image, along the quad's edges either way round (atlas packers turn
    // regions a quarter turn).
    const Vec2 t0 = corner[0].uv, t1 = corner[1].uv, t2 = corner[2].uv, t3 = corner[3].uv;
    const Vec2 da = t1 - t0, db = t2 - t0;
    constexpr float same = 1e-6f;
    if (std::fabs(t3.x - (t1.x + t2.x - t0.x)) > same || std::fabs(t3.y - (t1.y + t2.y - t0.y)) > same) return false;
    auto sign = [](float value) { return value < 0 ? -1.0f : 1.0f; };
    // ex: where the image's x (u) grows on screen; ey: where its rows (v) go.
    Vec2 ex, ey;
    if (std::fabs(da.y) <= same && std::fabs(db.x) <= same && da.x != 0 && db.y != 0) {
        ex = a * sign(da.x);
        ey = b * sign(db.y);
    } else if (std::fabs(da.x) <= same && std::fabs(db.y) <= same && da.y != 0 && db.x != 0) {
        ex = b * sign(db.x);
        ey = a * sign(da.y);
    } else {
        return false;
    }

    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const float x0 = std::min({t0.x, t1.x, t2.x}) * float(textureWidth);
    const float x1 = std::max({t0.x, t1.x, t2.x}) * float(textureWidth);
    const float y0 = std::min({t0.y, t1.y, t2.y}) * float(textureHeight);
    const float y1 = std::max({t0.y, t1.y, t2.y}) * float(textureHeight);
    if (!nearWhole(x0) || !nearWhole(x1) || !nearWhole(y0) || !nearWhole(y1)) return false;

    const float width = ex.length(), height = ey.length();
    if (width < kPixelTolerance || height < kPixelTolerance) return false;
    const float dot = ex.x * ey.x + ex.y * ey.y;
    if (std::fabs(dot) > kPixelTolerance * std::min(width, height)) return false;  // skewed

    // In output pixels (y down) an upright image has ex = (w, 0), ey = (0, h):
    // a negative cross product means it is mirrored. A vertical flip keeps ex
    // and reverses ey; near 180 degrees a horizontal flip says the same with
    // less turning.
    const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
    double angle = std::atan2(ex.y, ex.x) * 180.0 / M_PI;
    plan.flip = SDL_FLIP_NONE;
    if (mirrored) {
        plan.flip = SDL_FLIP_VERTICAL;
        if (std::fabs(angle) > 90) {
            angle += angle > 0 ? -180 : 180;
            plan.flip = SDL_FLIP_HORIZONTAL;
        }
    }
    if (std::fabs(angle) < 90 &&
        std::fabs(std::sin(angle * M_PI / 180.0)) * std::max(width, height) <= kPixelTolerance) {
        angle = 0;
    }
    plan.angle = angle;

    plan.source = {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1 - x0)), int(std::lround(y1 - y0))};
    const float centerX = (p[0].x + p[3].x) / 2, centerY = (p[0].y + p[3].y) / 2;
    plan.destination = {centerX - width / 2, centerY - height / 2, width, height};
    return true;
}

void SdlRenderer::drawCopy(const CopyPlan& plan, SDL_Texture* texture, SDL_BlendMode blend) {
    const Color4B& c = plan.color;
    const SDL_FRect& destination = plan.destination;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &destination);
        ++stats_.fills;
        return;
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, blend);
    if (plan.angle == 0 && plan.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, &plan.source, &destination);
        ++stats_.copies;
    } else {
        SDL_RenderCopyExF(renderer_, texture, &plan.source, &destination, plan.angle, nullptr, plan.flip);
        ++stats_.rotatedCopies;
    }
}

void SdlRenderer::appendToBatch(const DrawList& list, const DrawCommand& command, SDL_Texture* texture,
                                SDL_BlendMode blend) {
    const uint32_t* index = list.indices().data() + command.firstIndex;
    if (command.kind == DrawCommand::Kind::Mesh) {
        // SDL would refuse the whole batch for one stray index.
        const uint32_t* stray =
            std::find_if(index, index + command.indexCount, [&](uint32_t i) { return i >= command.vertexCount; });
        if (stray != index + command.indexCount) {
            if (!badMeshLogged_)
                logWarn("render: a mesh names vertex %u of %u; not drawn", *stray, command.vertexCount);
            badMeshLogged_ = true;
            return;
        }
    }
    if (!batch_.indices.empty() && (batch_.texture != texture || batch_.blend != blend)) flushBatch();
    batch_.texture = texture;
    batch_.blend = blend;

    static constexpr uint32_t quadCorners[6] = {0, 1, 2, 2, 1, 3};  // BL, BR, TL and TL, BR, TR
    const bool quad = command.kind == DrawCommand::Kind::Quad;
    const uint32_t* corners = quad ? quadCorners : index;
    const uint32_t count = quad ? 6 : command.indexCount;
    const DrawVertex* source = &list.vertices()[command.firstVertex];
    auto convert = [this](const DrawVertex& v) -> SDL_Vertex {
        return {toPixels(v.position), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
    };
    const int first = int(batch_.vertices.size());
    if (unsharedTriangles_) {
        for (uint32_t i = 0; i < count; ++i) {
            batch_.indices.push_back(int(batch_.vertices.size()));
            batch_.vertices.push_back(convert(source[corners[i]]));
        }
    } else {
        for (uint32_t i = 0; i < command.vertexCount; ++i) batch_.vertices.push_back(convert(source[i]));
        for (uint32_t i = 0; i < count; ++i) batch_.indices.push_back(first + int(corners[i]));
    }
}

// Sends the pending triangles in one call and empties the batch; with nothing pending it does
// nothing, so callers need not check.
void SdlRenderer::flushBatch() {
    if (batch_.indices.empty()) return;
    if (batch_.texture) {
        // Vertex colours carry the tint; a copy may have left a modulation.
        SDL_SetTextureColorMod(batch_.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(batch_.texture, 255);
        SDL_SetTextureBlendMode(batch_.texture, batch_.blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, batch_.blend);
    }
    SDL_RenderGeometry(renderer_, batch_.texture, batch_.vertices.data(), int(batch_.vertices.size()),
                       batch_.indices.data(), int(batch_.indices.size()));
    ++stats_.geometryCalls;
    stats_.triangles += uint32_t(batch_.indices.size() / 3);
    // clear keeps the capacity, so later batches can reuse the memory.
    batch_.vertices.clear();
    batch_.indices.clear();
    batch_.texture = nullptr;
}

}  // namespace engine
