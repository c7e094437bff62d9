// SPDX-License-Identifier: GPL-3.0-or-later
// Shadows and holes: a picture's alpha filled with one dark colour and
// slightly softened, at exactly the picture's size, so a piece matches its
// hole by shape.
#pragma once

#include "tools/assetgen/common/Image.h"

namespace assetgen {

Image silhouette(const Image& picture, Colour colour, float soften = 1.5f);

}  // namespace assetgen
