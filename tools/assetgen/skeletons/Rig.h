// SPDX-License-Identifier: GPL-3.0-or-later
// A character under construction: its skeleton plus what the animations need
// to know about it. Every rig uses the same bone names, so one set of
// motions serves people, animals, pictures and instruments alike:
//
//   root        never animated; carries the horizontal widening that undoes
//               the scenes' 0.8 squeeze of their layer
//   base        the whole character at its ground point (jumps, squashes, leans)
//   body        the trunk (breathing, swaying)
//   head        looks, nods, tilts
//   armL armR   upright characters; 0 degrees hangs straight down
//   legL legR   upright characters
//   legFL legFR legBL legBR   four-legged animals (front/back, near/far)
//   tail wingL wingR tool     where the character has one
//
// Blinks switch the slots listed in `eyelids` to their closed-eye pictures
// (attachment named like the slot); `prop` is a slot shown only while an
// animation uses it (the drum of the drumming children).
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/common/Draw.h"
#include "tools/assetgen/skeletons/Skeleton.h"

namespace skeletons {

struct Rig {
    Skeleton skeleton;
    float height = 100;  // ground to top, in skeleton units
    std::vector<std::string> eyelids;
    std::string prop;

    bool has(const std::string& bone) { return skeleton.bone(bone) != nullptr; }
};

// A rectangle of skeleton space [x0, x1] x [y0, y1] (y up) drawn as a picture
// at `ppu` pixels per unit; shapes are given in skeleton units.
class Canvas {
public:
    Canvas(float x0, float y0, float x1, float y1, float ppu);

    assetgen::Point p(float x, float y) const { return {(x - x0_) * ppu_, (y1_ - y) * ppu_}; }
    float len(float units) const { return units * ppu_; }
    float ppu() const { return ppu_; }
    assetgen::Image& image() { return image_; }

    assetgen::Shape circle(float x, float y, float r) const;
    assetgen::Shape ellipse(float x, float y, float rx, float ry) const;
    assetgen::Shape capsule(float xa, float ya, float xb, float yb, float r) const;
    assetgen::Shape ring(float x, float y, float r, float thickness) const;
    assetgen::Shape box(float xa, float ya, float xb, float yb, float radius) const;
    assetgen::Shape polygon(std::initializer_list<assetgen::Point> unitPoints) const;

    void fill(const assetgen::Shape& shape, const assetgen::Paint& paint);
    // Filled, with a dark outline of `linePixels` around it: the picture-book look.
    void inked(const assetgen::Shape& shape, const assetgen::Paint& paint, assetgen::Colour line, float linePixels = 3);
    // A picture centred at (x, y), `h` units high.
    void picture(const assetgen::Image& picture, float x, float y, float h);

    // Puts the picture on a slot, placed so that it covers its rectangle when
    // the slot's bone sits at (boneX, boneY) and is not turned.
    Region& attach(Skeleton& skeleton, const std::string& slot, const std::string& name, float boneX, float boneY);

private:
    float x0_, y1_, ppu_;  // the left and top edges in units, pixels a unit
    assetgen::Image image_;
};

// Outline colour for a fill colour.
assetgen::Colour ink(assetgen::Colour fill);

// A limb from a (radius ra) to b (radius rb): two discs and the band between
// them, so it can be thicker where it leaves the body than at its end.
assetgen::Shape limb(const Canvas& c, float xa, float ya, float ra, float xb, float yb, float rb);

}  // namespace skeletons
