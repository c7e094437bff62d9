// SPDX-License-Identifier: GPL-3.0-or-later
// Menus of buttons.
//
// A menu is a layer whose children are menu items. By default it stands at
// the window centre, and its items are placed relative to that point (an
// item at (0, 0) sits at the menu's position). A touch that begins on an
// enabled, visible item of an enabled, visible menu belongs to the menu:
// the touches below never hear it, the item shows its selected image while
// the finger is on it, and its callback runs when the finger lifts on it.
// A menu set to fire on touch down runs the callback as the finger lands
// and lets the touch go on to the listeners below, so a drag can start on a
// button. Menus and items pass their opacity on to their children.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class EventListenerTouchOneByOne;
class InputEvent;
class Sprite;
class Touch;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node*)>;

    static MenuItem* create(Callback callback = {}) { return engine::create<MenuItem>(std::move(callback)); }
    bool init() override { return init(Callback()); }
    bool init(Callback callback);
    const char* typeName() const override { return "MenuItem"; }

    // A disabled item ignores touches (they pass on to what lies below).
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // Runs the callback with this item, when enabled.
    virtual void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // True when a design-space point lies on the item.
    bool containsWorldPoint(Vec2 point) const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A button drawn with an image for each state (normal, selected while
// held, and optionally disabled; the normal one stands in for the others).
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback = {}) {
        return engine::create<MenuItemImage>(normal, selected, std::string(), std::move(callback));
    }
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback) {
        return engine::create<MenuItemImage>(normal, selected, disabled, std::move(callback));
    }
    using MenuItem::init;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled, Callback callback);
    const char* typeName() const override { return "MenuItemImage"; }
    void describe(NodeDescription& description) const override;

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    Sprite* getDisabledImage() const { return disabled_; }

private:
    // Shows the one image that fits the state.
    void showState();

    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;  // null: the normal image shows
};

class Menu : public Layer {
public:
    static Menu* create() { return createWithArray({}); }
    template <class... More>
    static Menu* create(MenuItem* first, More*... more) {
        return createWithArray(std::vector<MenuItem*>{first, more...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items) { return engine::create<Menu>(items); }
    bool init() override { return init(std::vector<MenuItem*>()); }
    bool init(const std::vector<MenuItem*>& items);
    const char* typeName() const override { return "Menu"; }
    void onExit() override;

    // The menu's own switch: off, no item hears a touch.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Fire items as the finger lands instead of when it lifts.
    void setFiresOnTouchDown(bool on);
    bool firesOnTouchDown() const { return firesOnTouchDown_; }

    // Stack the items top to bottom (or left to right), centred on the
    // menu's origin, with `padding` design units between their boxes.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(DefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(DefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // The topmost enabled, visible item under a design-space point.
    MenuItem* itemAt(Vec2 point) const;

    static constexpr float DefaultPadding = 5;

private:
    bool onTouchBegan(Touch* touch, InputEvent* event);
    void onTouchMoved(Touch* touch, InputEvent* event);
    void onTouchEnded(Touch* touch, InputEvent* event);
    void onTouchCancelled(Touch* touch, InputEvent* event);
    // Drops the touch being followed, if any, without firing.
    void dropTouch();
    bool canHear() const;
    std::vector<MenuItem*> items() const;

    EventListenerTouchOneByOne* listener_ = nullptr;  // held by the dispatcher
    RefPtr<MenuItem> pressed_;                        // the item the followed touch began on
    int touchId_ = -1;                                // the followed touch, -1 for none
    bool enabled_ = true;
    bool firesOnTouchDown_ = false;
};

}  // namespace engine
