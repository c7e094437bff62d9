// SPDX-License-Identifier: GPL-3.0-or-later
// Texture atlases: the text files that say where each image of a skeleton
// sits on its page images.
//
// Both layouts are read: the newer one (`bounds`, `offsets`, `rotate: 90`,
// `pma`) and the older one (`xy` + `size`, `offset` + `orig`,
// `rotate: true`). A page is a keyless line at the start or after a blank
// line; the keyless lines after it name its regions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

struct AtlasPage {
    std::string name;           // image file, relative to the atlas's folder
    int width = 0, height = 0;  // pixels; 0 until known
    bool premultipliedAlpha = false;
    RefPtr<Texture> texture;  // set by Atlas::load
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int index = -1;                // frame number among regions of the same name
    int x = 0, y = 0;              // packed rectangle on the page, top-left origin
    int width = 0, height = 0;     // packed size as the image stands (unrotated)
    int offsetX = 0, offsetY = 0;  // whitespace stripped at the left and bottom
    int originalWidth = 0, originalHeight = 0;
    int degrees = 0;  // 0, 90, 180 or 270: how the packer turned it
    int pageWidth = 0, pageHeight = 0;

    // Texture coordinates of a point of the packed image, in pixels from its
    // top-left corner as the image stands (x right, y down).
    Vec2 uv(float px, float py) const;
    // Texture coordinates of a point of the original, unstripped image given
    // as fractions of its size (0,0 top-left), as mesh uvs are written.
    Vec2 uvOfImage(float u, float v) const;
};

class Atlas {
public:
    // Reads atlas text; page images are not looked at. Null (with one log
    // line "skeleton: <name>: reason") when the text is not a valid atlas.
    static std::shared_ptr<Atlas> parse(const std::string& text, const std::string& name);
    // Reads an atlas file and its page images (through the texture cache).
    // A missing page image is drawn as the placeholder, with a warning.
    static std::shared_ptr<Atlas> load(const std::string& file);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // The first region of that name (names are case-sensitive).
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    bool resolvePages(const std::string& file);

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace engine
