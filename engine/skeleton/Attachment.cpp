// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/Attachment.h"

#include <cmath>
#include <numbers>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// Fits atlas regions to attachments and turns their points into skeleton-space vertices. Each
// setRegion does the work that doesn't depend on the pose: a region attachment caches four
// bone-space corners and their uvs, a mesh maps its image uvs onto the page. computeWorldVertices
// then only runs stored points through the current bone matrices, so those must be up to date
// first.
void RegionAttachment::setRegion(const AtlasRegion* region) {
    region_ = region;
    // The packed image covers part of the width x height box when the
    // packer stripped transparent edges.
    float left = -width / 2 * scaleX, bottom = -height / 2 * scaleY;
    float right = -left, top = -bottom;
    if (region) {
        // Units per image pixel. With width 100, originalWidth 200 and scaleX 1 this is 0.5, so
        // offsetX 20 moves left from -50 to -40 and a packed width of 100 puts right at 10.
        float unitX = width / float(region->originalWidth) * scaleX;
        float unitY = height / float(region->originalHeight) * scaleY;
        left += float(region->offsetX) * unitX;
        bottom += float(region->offsetY) * unitY;
        right = left + float(region->width) * unitX;
        top = bottom + float(region->height) * unitY;
    }
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    auto place = [&](float lx, float ly) { return Vec2(x + lx * cosine - ly * sine, y + lx * sine + ly * cosine); };
    corners_[0] = place(left, bottom);
    corners_[1] = place(right, bottom);
    corners_[2] = place(left, top);
    corners_[3] = place(right, top);
    uvs_.assign(4, Vec2());
    if (region) {
        float w = float(region->width), h = float(region->height);
        // Pixel y runs down while the box runs up, so the bottom corners take h and the top ones
        // 0.
        uvs_[0] = region->uv(0, h);
        uvs_[1] = region->uv(w, h);
        uvs_[2] = region->uv(0, 0);
        uvs_[3] = region->uv(w, 0);
    }
}

void RegionAttachment::computeWorldVertices(const Skeleton&, const Slot& slot, std::vector<Vec2>& out) const {
    const Bone& bone = slot.bone();
    out.resize(4);
    for (int i = 0; i < 4; ++i) out[size_t(i)] = bone.localToWorld(corners_[i]);
}

void MeshAttachment::setRegion(const AtlasRegion* region) {
    region_ = region;
    if (!region) {
        uvs_ = imageUvs;
        return;
    }
    uvs_.resize(imageUvs.size());
    for (size_t i = 0; i < imageUvs.size(); ++i) uvs_[i] = region->uvOfImage(imageUvs[i].x, imageUvs[i].y);
}

void MeshAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<Vec2>& out) const {
    const size_t count = imageUvs.size();
    out.resize(count);
    if (!isWeighted()) {
        const Bone& bone = slot.bone();
        for (size_t i = 0; i < count; ++i) out[i] = bone.localToWorld({vertices[2 * i], vertices[2 * i + 1]});
        return;
    }
    const auto& skeletonBones = skeleton.bones();
    size_t b = 0, w = 0;
    for (size_t i = 0; i < count; ++i) {
        Vec2 sum;
        // Bones [2, 0, 3] means two weights, from bones 0 and 3. b steps over counts and indices,
        // w over x, y, weight triples, and both carry on into the next vertex.
        for (int n = bones[b++]; n > 0; --n, w += 3)
            sum += skeletonBones[size_t(bones[b++])]->localToWorld({vertices[w], vertices[w + 1]}) * vertices[w + 2];
        out[i] = sum;
    }
}

}  // namespace engine
