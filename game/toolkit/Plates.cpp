// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/toolkit/Plates.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

// Sizes a label's box around its text and hangs a sprite, scaled to that box, behind it as a
// child.
void PutOnPlate(Label* label, const std::string& plate, float padX, float padY, float minWidth) {
    if (!label) return;
    // Measured before setDimensions replaces the box: with text 80 wide, padX 20 and minWidth 120,
    // w becomes 120.
    const Size text = label->getContentSize();
    const float w = std::max(text.width + padX, minWidth), h = text.height + padY;
    label->setDimensions(w, h);
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    Sprite* back = Sprite::create(plate);
    const Size picture = back->getContentSize();
    // Stretched across only: the plate's rounded ends keep their height.
    back->setScale(w / std::max(picture.width, 1.0f), h / std::max(picture.height, 1.0f));
    back->setPosition(w / 2, h / 2);
    label->addChild(back, -1);
    // Lets a fade of the label reach the plate as well.
    label->setCascadeOpacityEnabled(true);
}
