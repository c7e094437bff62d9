// SPDX-License-Identifier: GPL-3.0-or-later
// What changed on screen from one frame to the next, found by comparing the
// two frames' draw lists: a draw list is everything a frame's picture is
// made of, so two equal lists draw the same pixels, and a change anywhere
// in the scene (a picture, a transform, a colour, an opacity, a skeleton's
// pose, a particle, a node added or removed) shows as a changed command.
//
// Where the lists differ, the boxes of the commands that differ (in either
// list) bound every pixel that can: a pixel outside all of them meets the
// same commands, in the same order, in both frames.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

namespace engine {

class FrameChanges {
public:
    enum class Outcome {
        Same,   // the same picture
        Parts,  // only inside the boxes
        Whole,  // nothing to compare with: draw it whole
    };
    // Compares the list with the one remembered last, then remembers this
    // one. For Parts, `boxes` gets the design-space boxes that bound the
    // change (of the commands that differ, in the last list and in this).
    Outcome compare(const DrawList& list, std::vector<Rect>& boxes);
    // The next comparison answers Whole (the window was uncovered or its
    // size changed: the picture must be drawn whole).
    void forget() { known_ = false; }

    // The box of a command's vertices.
    static Rect boxOf(const DrawList& list, const DrawCommand& command);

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
    struct Kept {
        Command command;
        uint32_t firstVertex, firstIndex;
        Rect box;
    };
    static Command remembered(const DrawCommand& command);
    // Whether command `fresh` of the list draws what kept command `old` did.
    bool same(const DrawList& list, size_t fresh, size_t old) const;
    void remember(const DrawList& list);

    bool known_ = false;
    std::vector<Kept> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
