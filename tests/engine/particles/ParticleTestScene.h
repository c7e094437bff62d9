// SPDX-License-Identifier: GPL-3.0-or-later
// A running scene for particle tests: fixtures on the search path, a
// seeded harness clock, and the quads a frame draws for one system.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "tests/harness/Harness.h"

// Gives particle tests a running scene and turns what a system draws into values that can be
// compared. A test adds a system from a description file, moves the clock and calls quadsOf, which
// renders into a draw list and reduces each matching quad to its centre, width and colour.
struct DrawnQuad {
    engine::Vec2 centre;
    float width;
    engine::Color4B colour;
};

class ParticleTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::addSearchPathFront(TOBBOLO_TEST_FIXTURES);
        // Without this, a description cached by an earlier test could be used in place of the
        // fixture.
        engine::clearParticleDescriptionCache();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { engine::clearParticleDescriptionCache(); }

    engine::ParticleSystem* add(const std::string& file, engine::Node* parent = nullptr) {
        engine::ParticleSystem* system = engine::ParticleSystem::create("particles/" + file);
        (parent ? parent : scene)->addChild(system);
        return system;
    }

    // The quads the next frame draws with this system's texture.
    std::vector<DrawnQuad> quadsOf(const engine::ParticleSystem* system) const {
        engine::DrawList list;
        engine::Director::getInstance()->render(list);
        std::vector<DrawnQuad> quads;
        for (const engine::DrawCommand& command : list.commands()) {
            // Quads are matched by texture alone, so two systems sharing one texture would be
            // counted together.
            if (command.texture != system->getTexture() || command.kind != engine::DrawCommand::Kind::Quad) continue;
            const engine::DrawVertex* v = &list.vertices()[command.firstVertex];
            // The mean of the four corners is the centre even when the quad is turned: (0,0),
            // (4,0), (4,2) and (0,2) give (2,1).
            engine::Vec2 centre = (v[0].position + v[1].position + v[2].position + v[3].position) / 4;
            quads.push_back({centre, v[0].position.distance(v[1].position), v[0].color});
        }
        return quads;
    }

    harness::Harness clock;
    engine::Scene* scene = nullptr;
};
