// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/DrawList.h"

namespace engine {

// Collects a frame's commands in order, with their vertices and indices in two shared arrays that
// each command addresses by offset and count. Clearing empties all three together, since old
// offsets would point at nothing; view fit and backdrop number stay.
void DrawList::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::addQuad(const Texture* texture, BlendFunc blend, const DrawVertex (&corners)[4]) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.texture = texture;
    command.blend = blend;
    // Taken before the insert, so it names the first new vertex: 4 for a second quad.
    command.firstVertex = static_cast<uint32_t>(vertices_.size());
    command.vertexCount = 4;
    vertices_.insert(vertices_.end(), corners, corners + 4);
    commands_.push_back(command);
}

void DrawList::addMesh(const Texture* texture, BlendFunc blend, const DrawVertex* vertices, uint32_t vertexCount,
                       const uint16_t* indices, uint32_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Mesh;
    command.texture = texture;
    command.blend = blend;
    command.firstVertex = static_cast<uint32_t>(vertices_.size());
    command.vertexCount = vertexCount;
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    command.indexCount = indexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Widened to 32 bits but not shifted by firstVertex.
    for (uint32_t i = 0; i < indexCount; ++i) indices_.push_back(indices[i]);
    commands_.push_back(command);
}

}  // namespace engine
