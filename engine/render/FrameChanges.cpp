// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/FrameChanges.h"

#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

FrameChanges::Command FrameChanges::remembered(const DrawCommand& command) {
    return {command.kind, command.texture ? command.texture->id() : 0, command.blend, command.vertexCount,
            command.indexCount};
}

bool FrameChanges::unchanged(const DrawList& list) {
    const std::vector<DrawCommand>& commands = list.commands();
    bool same = known_ && commands.size() == commands_.size() && list.vertices().size() == vertices_.size() &&
                list.indices() == indices_;
    for (size_t i = 0; same && i < commands.size(); ++i) same = remembered(commands[i]) == commands_[i];
    // Bit for bit: a vertex that moved by the least amount may cover
    // another pixel. (Positions of 0 and -0 count as a change, which only
    // costs a frame.)
    same = same && std::memcmp(list.vertices().data(), vertices_.data(), vertices_.size() * sizeof(DrawVertex)) == 0;

    known_ = true;
    commands_.clear();
    for (const DrawCommand& command : commands) commands_.push_back(remembered(command));
    vertices_ = list.vertices();
    indices_ = list.indices();
    return same;
}

}  // namespace engine
