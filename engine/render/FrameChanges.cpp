// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/FrameChanges.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

// Finds which parts of the picture differ from the previous frame by comparing its draw list with
// a kept copy. Each compare trims the matching start and end, collects the boxes of what lies
// between, and then replaces the copy. Commands are reduced to values that outlast the frame, with
// a texture's id in place of its pointer and no offsets.
FrameChanges::Command FrameChanges::remembered(const DrawCommand& command) {
    return {command.kind, command.texture ? command.texture->id() : 0, command.blend, command.vertexCount,
            command.indexCount};
}

// Needs at least one vertex, as the first seeds all four bounds; callers check the count.
Rect FrameChanges::boxOf(const DrawList& list, const DrawCommand& command) {
    const DrawVertex* vertex = list.vertices().data() + command.firstVertex;
    float left = vertex->position.x, right = left, bottom = vertex->position.y, top = bottom;
    for (uint32_t i = 1; i < command.vertexCount; ++i) {
        left = std::min(left, vertex[i].position.x);
        right = std::max(right, vertex[i].position.x);
        bottom = std::min(bottom, vertex[i].position.y);
        top = std::max(top, vertex[i].position.y);
    }
    return {left, bottom, right - left, top - bottom};
}

// Offsets are left out of the comparison, so a command still matches when an earlier insertion has
// only shifted its vertices.
bool FrameChanges::same(const DrawList& list, size_t fresh, size_t old) const {
    const DrawCommand& command = list.commands()[fresh];
    const Kept& kept = commands_[old];
    // Bit for bit: a vertex that moved by the least amount may cover
    // another pixel. (Positions of 0 and -0 count as a change, which only
    // costs a part of a frame.)
    return remembered(command) == kept.command &&
           std::memcmp(&list.vertices()[command.firstVertex], &vertices_[kept.firstVertex],
                       command.vertexCount * sizeof(DrawVertex)) == 0 &&
           std::equal(list.indices().begin() + command.firstIndex,
                      list.indices().begin() + command.firstIndex + command.indexCount,
                      indices_.begin() + kept.firstIndex);
}

FrameChanges::Outcome FrameChanges::compare(const DrawList& list, std::vector<Rect>& boxes) {
    boxes.clear();
    if (!known_) {
        remember(list);
        return Outcome::Whole;
    }
    // The common start and end, then the commands between: paired one to
    // one when both lists have as many there, else all of them changed.
    const size_t fresh = list.commands().size(), old = commands_.size();
    size_t first = 0;
    while (first < fresh && first < old && same(list, first, first)) ++first;
    // Limited to what the common start left over, so no command is counted twice: going from A A
    // to A A A gives first 2, tail 0 and one new box.
    size_t tail = 0;
    while (tail < fresh - first && tail < old - first && same(list, fresh - 1 - tail, old - 1 - tail)) ++tail;
    const size_t freshEnd = fresh - tail, oldEnd = old - tail;
    auto addFresh = [&](size_t i) {
        const DrawCommand& command = list.commands()[i];
        if (command.vertexCount) boxes.push_back(boxOf(list, command));
    };
    auto addOld = [&](size_t i) {
        if (commands_[i].command.vertexCount) boxes.push_back(commands_[i].box);
    };
    // Old A B C D, new A X C Y: B, X, D and Y give boxes, while C is skipped. With old A B and new
    // A X B the counts differ (0 and 1), and only X gives a box.
    if (freshEnd - first == oldEnd - first) {
        for (size_t i = first; i < freshEnd; ++i) {
            if (same(list, i, i)) continue;
            // The old box counts too, because the place a command has left must be redrawn.
            addOld(i);
            addFresh(i);
        }
    } else {
        for (size_t i = first; i < oldEnd; ++i) addOld(i);
        for (size_t i = first; i < freshEnd; ++i) addFresh(i);
    }
    if (first == freshEnd && first == oldEnd) return Outcome::Same;
    // Must come after the boxes are gathered, since addOld reads the commands this replaces.
    remember(list);
    // Commands without vertices draw nothing.
    return boxes.empty() ? Outcome::Same : Outcome::Parts;
}

void FrameChanges::remember(const DrawList& list) {
    known_ = true;
    commands_.clear();
    for (const DrawCommand& command : list.commands()) {
        commands_.push_back({remembered(command), command.firstVertex, command.firstIndex,
                             command.vertexCount ? boxOf(list, command) : Rect()});
    }
    // Copied whole, so the offsets kept with each command remain valid in the copy.
    vertices_ = list.vertices();
    indices_ = list.indices();
}

}  // namespace engine
