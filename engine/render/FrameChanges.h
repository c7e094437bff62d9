// SPDX-License-Identifier: GPL-3.0-or-later
// What changed on screen from one frame to the next, found by comparing the
// two frames' draw lists: a draw list is everything a frame's picture is
// made of, so two equal lists draw the same pixels, and a change anywhere
// in the scene (a picture, a transform, a colour, an opacity, a skeleton's
// pose, a particle, a node added or removed) shows as a changed command.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class FrameChanges {
public:
    // Compares the list with the one remembered last, then remembers this
    // one. True when both draw the same picture: the same commands in the
    // same order, with the same textures, blend, vertices and indices.
    bool unchanged(const DrawList& list);
    // The next comparison finds a change (the window was uncovered or its
    // size changed: the picture must be drawn whole).
    void forget() { known_ = false; }

private:
    // A command as remembered: textures by id, which stays unique for a
    // texture's life, where a pointer may be reused once one is freed.
    struct Command {
        DrawCommand::Kind kind;
        uint64_t texture;
        BlendFunc blend;
        uint32_t vertexCount, indexCount;
        bool operator==(const Command&) const = default;
    };
    static Command remembered(const DrawCommand& command);

    bool known_ = false;
    std::vector<Command> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
