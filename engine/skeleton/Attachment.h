// SPDX-License-Identifier: GPL-3.0-or-later
// What a slot shows: an image region or a mesh over an image region.
//
// Positions are in skeleton units (already multiplied by the skeleton
// scale) in the space of the slot's bone, or, for weighted meshes, of each
// weighting bone. Texture coordinates are computed once, when the atlas
// region is known.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct AtlasRegion;
class Skeleton;
class Slot;

class Attachment {
public:
    enum class Type { Region, Mesh };

    virtual ~Attachment() = default;
    Type type() const { return type_; }

    // World positions of the vertices (skeleton space), in the order of uvs().
    virtual void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<Vec2>& out) const = 0;
    // One per vertex; regions have four: bottom-left, bottom-right,
    // top-left, top-right.
    const std::vector<Vec2>& uvs() const { return uvs_; }
    // Null when the atlas has no region of this attachment's path: the
    // attachment keeps its geometry (bounds) but draws nothing.
    const AtlasRegion* region() const { return region_; }

    std::string name;
    std::string path;  // atlas lookup key
    Color4F color;

protected:
    explicit Attachment(Type type) : type_(type) {}
    const AtlasRegion* region_ = nullptr;
    std::vector<Vec2> uvs_;

private:
    Type type_;
};

class RegionAttachment : public Attachment {
public:
    RegionAttachment() : Attachment(Type::Region) {}
    // Places the image's quad inside the width x height box; call once the
    // fields below are set.
    void setRegion(const AtlasRegion* region);
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<Vec2>& out) const override;

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;

private:
    Vec2 corners_[4];  // in the bone's space
};

class MeshAttachment : public Attachment {
public:
    MeshAttachment() : Attachment(Type::Mesh) {}
    // Turns the image-relative uvs into page coordinates.
    void setRegion(const AtlasRegion* region);
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<Vec2>& out) const override;
    bool isWeighted() const { return !bones.empty(); }

    // Unweighted: x, y per vertex. Weighted: per weight x, y, weight, with
    // `bones` holding for each vertex the weight count then the bone indices.
    std::vector<float> vertices;
    std::vector<int> bones;
    std::vector<Vec2> imageUvs;  // 0..1 over the original image, y down
    std::vector<uint16_t> triangles;
};

}  // namespace engine
