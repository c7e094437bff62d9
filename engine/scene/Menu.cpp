// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/Menu.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {

// -- MenuItem

bool MenuItem::init(Callback callback) {
    callback_ = std::move(callback);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (or its whole scene).
    RefPtr<MenuItem> keep(this);
    // A copy is run, so a callback that sets a new callback on this item does not destroy the
    // function being executed.
    Callback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 point) const {
    AffineTransform toWorld = nodeToWorldTransform();
    // An item scaled to nothing covers no point (and has no inverse).
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    Size size = getContentSize();
    // Taking the point back into the item's own space turns the box into an upright rectangle, so
    // rotation and scale, its own or its parents', need no test of their own.
    return Rect(0, 0, size.width, size.height).containsPoint(toWorld.inverted().apply(point));
}

// -- MenuItemImage

namespace {
Sprite* addImage(Node* item, const std::string& file) {
    Sprite* image = Sprite::create(file);
    image->setAnchorPoint({0, 0});
    item->addChild(image);
    return image;
}
}  // namespace

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    normal_ = addImage(this, normal);
    // An empty name loads the normal file into a second sprite, so showState can treat the two
    // states as separate images.
    selected_ = addImage(this, selected.empty() ? normal : selected);
    if (!disabled.empty()) disabled_ = addImage(this, disabled);
    // The normal image alone sets the box used for touches and alignment, whatever the other
    // images measure.
    setContentSize(normal_->getContentSize());
    showState();
    return true;
}

void MenuItemImage::describe(NodeDescription& description) const {
    if (normal_) description.file = normal_->getFile();
}

void MenuItemImage::setEnabled(bool enabled) {
    // The base call comes first because showState reads the flag it sets.
    MenuItem::setEnabled(enabled);
    showState();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showState();
}

void MenuItemImage::showState() {
    // Disabled wins over selected. A disabled item without an image for that state shows the
    // normal one, even if it is still marked selected.
    Sprite* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected())
        shown = selected_;
    for (Sprite* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

// -- Menu

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    Size window = Director::getInstance()->getWinSize();
    setPosition(window.width / 2, window.height / 2);
    for (MenuItem* item : items) addChild(item);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, InputEvent* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, InputEvent* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, InputEvent* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, InputEvent* event) { onTouchCancelled(touch, event); };
    // The lambdas hold a bare pointer to the menu; the Node destructor removes the target's
    // listeners, so they are not called after the menu is gone.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::onExit() {
    // The touch's end will not reach a menu that left the scene.
    dropTouch();
    Layer::onExit();
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Switching off in the middle of a touch forgets it, so its end no longer matches touchId_ and
    // fires nothing.
    if (!enabled) dropTouch();
}

void Menu::setFiresOnTouchDown(bool on) {
    firesOnTouchDown_ = on;
    // The touch goes on to the listeners below, which may drag with it.
    listener_->setSwallowTouches(!on);
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> items;
    // Children of other types are allowed in a menu; they are left out here, so they are neither
    // aligned nor hit.
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child)) items.push_back(item);
    return items;
}

namespace {
// Where an item's position must be for its box to be centred on `centre`.
Vec2 positionForCentre(const MenuItem& item, Vec2 centre) {
    Size size = item.getContentSize();
    Vec2 anchor = item.getAnchorPoint();
    // An unscaled 100x40 item with anchor (0, 0) centred on (0, 0) gets position (-50, -20). The
    // scale keeps its sign, because a mirrored item extends the other way from its anchor.
    // Rotation is not taken into account.
    return centre -
           Vec2((0.5f - anchor.x) * size.width * item.getScaleX(), (0.5f - anchor.y) * size.height * item.getScaleY());
}
}  // namespace

void Menu::alignItemsVerticallyWithPadding(float padding) {
    std::vector<MenuItem*> all = items();
    float height = 0;
    for (MenuItem* item : all) height += item->getContentSize().height * std::fabs(item->getScaleY());
    // The check for an empty list matters: size() is unsigned, and size() - 1 would wrap to a huge
    // number.
    if (!all.empty()) height += padding * float(all.size() - 1);
    float top = height / 2;
    // Heights 40 and 60 with padding 5 make 105, so top starts at 52.5. The first centre is 32.5,
    // top falls to 7.5, and the second centre is -22.5. Hidden items take up room too.
    for (MenuItem* item : all) {
        float itemHeight = item->getContentSize().height * std::fabs(item->getScaleY());
        item->setPosition(positionForCentre(*item, {0, top - itemHeight / 2}));
        top -= itemHeight + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    std::vector<MenuItem*> all = items();
    float width = 0;
    for (MenuItem* item : all) width += item->getContentSize().width * std::fabs(item->getScaleX());
    if (!all.empty()) width += padding * float(all.size() - 1);
    // Widths 100 and 50 with padding 10 make 160: left starts at -80, and the centres fall at -30
    // and 55.
    float left = -width / 2;
    for (MenuItem* item : all) {
        float itemWidth = item->getContentSize().width * std::fabs(item->getScaleX());
        item->setPosition(positionForCentre(*item, {left + itemWidth / 2, 0}));
        left += itemWidth + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 point) const {
    std::vector<MenuItem*> all = items();
    // Topmost first: the reverse of the draw order.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isVisible() && (*it)->isEnabled() && (*it)->containsWorldPoint(point)) return *it;
    return nullptr;
}

bool Menu::canHear() const {
    if (!enabled_) return false;
    // A hidden ancestor silences the menu as well, since Node::visit draws nothing below a hidden
    // node.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool Menu::onTouchBegan(Touch* touch, InputEvent*) {
    // One touch is followed at a time; a second finger is refused until dropTouch resets touchId_.
    if (touchId_ >= 0 || !canHear()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    // Recorded before any callback runs, so a callback that disables the menu or takes it off the
    // scene finds the touch and drops it.
    touchId_ = touch->getId();
    pressed_ = item;
    item->selected();
    if (firesOnTouchDown_) {
        RefPtr<Menu> keep(this);
        item->activate();
    }
    return true;
}

void Menu::onTouchMoved(Touch* touch, InputEvent*) {
    if (touch->getId() != touchId_ || !pressed_) return;
    // Highlighted only while the finger is on the pressed item.
    if (itemAt(touch->getLocation()) == pressed_.get())
        pressed_->selected();
    else
        pressed_->unselected();
}

void Menu::onTouchEnded(Touch* touch, InputEvent*) {
    if (touch->getId() != touchId_) return;
    RefPtr<MenuItem> item = pressed_;
    // Everything is tested again at the lift, as the menu may have been hidden or the item
    // disabled since the touch began. This must precede dropTouch, which clears pressed_.
    bool fire = !firesOnTouchDown_ && item && canHear() && itemAt(touch->getLocation()) == item.get();
    // Clearing first means the callback sees an unselected item and a menu ready for a new touch.
    dropTouch();
    if (fire) {
        // The callback may give up the last other reference to the menu.
        RefPtr<Menu> keep(this);
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch, InputEvent*) {
    if (touch->getId() == touchId_) dropTouch();
}

void Menu::dropTouch() {
    // The RefPtr keeps the item alive even if it was removed from the menu while pressed.
    if (pressed_) pressed_->unselected();
    pressed_ = RefPtr<MenuItem>();
    touchId_ = -1;
}

}  // namespace engine
