// SPDX-License-Identifier: GPL-3.0-or-later
// A JSON picture of the running game: scene, node tree, sounds, settings and
// whatever the application adds (its globals, host calls). Scripted runs
// write it with `dump`; tests and bug reports read it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Application;
class Node;
class Scene;

// The class name of an object as written in the source ("MainScreen",
// "engine::Sprite").
std::string className(const Node& node);

// What the dump's "scene" says of a scene: the class of its first layer,
// "transition" during one, "" for none.
std::string sceneName(const Scene* scene);

// One node and its subtree.
nlohmann::json describeNode(const Node& node);

// The whole state at game time `time`.
nlohmann::json dumpState(const Application& app, double time);

}  // namespace engine
