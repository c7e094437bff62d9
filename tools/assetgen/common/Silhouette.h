// SPDX-License-Identifier: GPL-3.0-or-later
// Shadows and holes: a picture's alpha filled with one dark colour and
// slightly softened, at exactly the picture's size, so a piece matches its
// hole by shape.
#pragma once

#include "tools/assetgen/common/Image.h"

namespace assetgen {

Image silhouette(const Image& picture, Colour colour, float soften = 1.5f);

// A sharp silhouette that keeps the picture's inner lines faintly lighter
// (where its brightness changes sharply), for pictures whose outline alone
// is a plain blob: a lion's face is a disc until its mane and muzzle show.
Image featuredSilhouette(const Image& picture, Colour colour);

}  // namespace assetgen
