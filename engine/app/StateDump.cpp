// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/StateDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/ActionManager.h"
#include "engine/app/Application.h"
#include "engine/app/Kiosk.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"

namespace engine {

// Builds the dump from the live objects at the moment of the call, changing none of them itself.
// dumpState puts together the scene, audio, settings and screen parts, then hands the result to
// the application to add to; describeNode walks the node tree by calling itself for each child.
// Class names come from a node's own description when it gives one, else from the C++ type, left
// mangled if it cannot be decoded.
std::string className(const Node& node) {
    NodeDescription description;
    node.describe(description);
    if (!description.className.empty()) return description.className;
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns memory from malloc, so it has to be released with free and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

nlohmann::json describeNode(const Node& node) {
    NodeDescription description;
    node.describe(description);
    // A bounding box is in the parent's coordinates, so the parent's transform, not the node's
    // own, takes it to the world. A root has no parent and its box is used as it is.
    Rect box = node.getParent() ? node.getParent()->nodeToWorldTransform().applyToRect(node.getBoundingBox())
                                : node.getBoundingBox();
    nlohmann::json out = {
        {"type", node.typeName()},
        {"class", className(node)},
        {"tag", node.getTag()},
        {"name", node.getName()},
        {"x", node.getPositionX()},
        {"y", node.getPositionY()},
        {"box", {box.origin.x, box.origin.y, box.size.width, box.size.height}},
        {"scaleX", node.getScaleX()},
        {"scaleY", node.getScaleY()},
        {"rotation", node.getRotation()},
        {"opacity", node.getOpacity()},
        {"visible", node.isVisible()},
        {"z", node.getLocalZOrder()},
        {"actions", node.getNumberOfRunningActions()},
    };
    // These three keys are left out when empty, so a reader must test for them; "children" is
    // there even for a leaf, as an empty array.
    if (!description.file.empty()) out["file"] = description.file;
    if (!description.text.empty()) out["text"] = description.text;
    if (!description.animations.empty()) out["animation"] = description.animations;
    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node.getChildren()) children.push_back(describeNode(*child));
    out["children"] = std::move(children);
    return out;
}

std::string sceneName(const Scene* scene) {
    if (!scene) return "";
    // Tested before the children, or a transition would be reported under the class of its first
    // child or its own.
    if (dynamic_cast<const TransitionScene*>(scene)) return "transition";
    const auto& children = scene->getChildren();
    return children.empty() ? className(*scene) : className(*children.front());
}

namespace {

nlohmann::json describeAudio() {
    const Audio& audio = Audio::instance();
    nlohmann::json effects = nlohmann::json::array();
    for (const EffectRecord& e : audio.effects()) {
        nlohmann::json record = {{"id", e.id}, {"file", e.file}, {"loop", e.loop}, {"start", e.start}};
        // A negative stop is written as null, so a reader cannot take it for a time.
        record["stop"] = e.stop < 0 ? nlohmann::json(nullptr) : nlohmann::json(e.stop);
        effects.push_back(std::move(record));
    }
    // The file is blank while no music plays, but the loop flag is still written as the record has
    // it.
    const MusicRecord& music = audio.music();
    return {
        {"effects", std::move(effects)},
        {"effectsDropped", audio.effects().dropped()},
        {"music", {{"file", music.playing ? music.file : ""}, {"loop", music.loop}}},
        {"effectsVolume", audio.getEffectsVolume()},
        {"musicVolume", audio.getBackgroundMusicVolume()},
        {"musicGain", audio.getMusicGain()},
    };
}
// The screen the game is shown on, in pixels, and where the design area
// lies on it (View.h).
nlohmann::json describeScreen() {
    // A local copy, which the area reference below points into.
    const View view = Director::getInstance()->getView();
    const Rect& area = view.area;
    return {
        {"size", {view.screen.width, view.screen.height}},
        {"area", {area.minX(), area.minY(), area.size.width, area.size.height}},
        {"fit", Director::getInstance()->getViewFit() == ViewFit::Stretch ? "stretch" : "whole"},
    };
}
}  // namespace

nlohmann::json dumpState(const Application& app, double time) {
    Scene* scene = Director::getInstance()->getRunningScene();
    // The three empty entries give the application's parts a fixed shape, present even when it
    // adds nothing. Without a running scene "scene" is an empty string and "nodes" is null.
    nlohmann::json state = {
        {"time", time},
        {"scene", sceneName(scene)},
        {"nodes", scene ? describeNode(*scene) : nlohmann::json(nullptr)},
        {"audio", describeAudio()},
        {"settings", Settings::instance().snapshot()},
        {"globals", nlohmann::json::object()},
        {"analytics", nlohmann::json::array()},
        {"bridge", nlohmann::json::array()},
        {"kiosk", kioskMode()},
        {"screen", describeScreen()},
    };
    // Comes last, so the application finds the engine's entries in place and has the final word on
    // them.
    app.describeState(state);
    return state;
}

}  // namespace engine
