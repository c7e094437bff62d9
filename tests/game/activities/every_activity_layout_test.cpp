// SPDX-License-Identifier: GPL-3.0-or-later
// What a script can see of every activity's picture, at its start and after
// every move of a few minutes of a child's play (and so at its completion
// where the play gets there): no piece at rest hangs over the screen's
// edge, no two loose pieces a child must tell apart lie on each other, and
// no word runs beyond its plate or tile. The same tests run on a 1280 x 720
// window (the Window1280x720 copies); the frames of these moments go to the
// contact sheets (make contact-sheet).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "game/toolkit/ActivityRegistry.h"
#include "game/toolkit/SettingPanel.h"
#include "tests/game/ActivityHarness.h"

using engine::Node;
using engine::Rect;

namespace {
class EveryActivityLayout : public testing::TestWithParam<ActivityEntry> {};

const Rect Design(0, 0, 1024, 768);

std::string fileOf(const Node& node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->getFile();
    return {};
}

// Moving with its parents, or under the home button's panel (kept whole on
// the screen by the panel itself): not a piece at rest.
bool restingPiece(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent()) {
        if (dynamic_cast<const SettingPanel*>(n) || dynamic_cast<const engine::ParticleSystem*>(n)) return false;
        if (!n->isVisible() || n->getOpacity() == 0 || n->getNumberOfRunningActions() > 0) return false;
    }
    return true;
}

// The loose pieces a child tells apart, by picture, in each activity that
// scatters them (activity number to picture-name prefix).
const std::map<int, std::string> LoosePieces = {
    {7, "level_9_main_object_"},    {8, "p7_food_item"},    {13, "Alphabet_Word_"}, {14, "ALL_ANIMALS_Button"},
    {15, "Phase2_Letter_Tile.png"}, {10, "Word_Plate.png"},
};

// A picture's box with the clear margin most pictures have around what
// they show (an eighth of each side) taken off.
Rect drawnPart(const Rect& box) {
    const float dx = box.size.width / 8, dy = box.size.height / 8;
    return Rect(box.minX() + dx, box.minY() + dy, box.size.width - 2 * dx, box.size.height - 2 * dy);
}

struct Layout {
    std::vector<std::string> faults;

    void check(const harness::Harness& h, int activity, const std::string& moment) {
        std::vector<std::pair<std::string, Rect>> loose;
        const auto pieceIt = LoosePieces.find(activity);
        for (Node* node : h.find([](const Node&) { return true; })) {
            if (!node->getParent() || !restingPiece(*node)) continue;
            const Rect box = windowBox(*node);
            const std::string name = fileOf(*node).empty() ? node->typeName() : fileOf(*node);
            // Scenery (backgrounds, curtains, boards) may run past the
            // edges; a piece that lies wholly off the screen is parked.
            const bool scenery =
                box.size.width > 0.4f * Design.size.width || box.size.height > 0.4f * Design.size.height;
            const Rect drawn = drawnPart(box);
            if (!scenery && drawn.intersectsRect(Design) &&
                (drawn.minX() < -2 || drawn.minY() < -2 || drawn.maxX() > Design.maxX() + 2 ||
                 drawn.maxY() > Design.maxY() + 2))
                fault(moment, name + " hangs over the screen's edge", box);
            if (auto* label = dynamic_cast<engine::Label*>(node)) checkText(*label, moment);
            // A letter's place (its shadow) is where the letter goes, not a piece.
            const bool place = name.find("shadow") != std::string::npos;
            if (pieceIt != LoosePieces.end() && name.rfind(pieceIt->second, 0) == 0 && !scenery && !place) {
                // A plate belongs to its word: the word's box is the piece.
                const Rect piece = name == "Word_Plate.png" || name == "Phase2_Letter_Tile.png"
                                       ? windowBox(*node->getParent())
                                       : drawn;
                if (piece.intersectsRect(Design)) loose.emplace_back(name, piece);
            }
        }
        for (size_t i = 0; i < loose.size(); ++i)
            for (size_t j = i + 1; j < loose.size(); ++j)
                if (loose[i].second.intersectsRect(loose[j].second))
                    fault(moment, loose[i].first + " lies on " + loose[j].first, loose[i].second);
    }

    // A word on a tile or a plate stays inside it: the width its text takes
    // at its size against the plate's.
    void checkText(engine::Label& label, const std::string& moment) {
        if (label.getString().empty()) return;
        engine::Label* bare = engine::Label::createWithTTF(label.getString(), label.getFontName(), label.getFontSize());
        const float text = bare->getContentSize().width;
        // On a plate: the plate is its first child, in the label's space.
        const auto* plate =
            label.getChildren().empty() ? nullptr : dynamic_cast<const engine::Sprite*>(label.getChildren().front());
        if (plate && text > plate->getBoundingBox().size.width + 0.5f)
            fault(moment, "\"" + label.getString() + "\" runs beyond its " + plate->getFile(), windowBox(label));
        // On a tile: the label is the tile's child, scaled in its space.
        const auto* tile = dynamic_cast<const engine::Sprite*>(label.getParent());
        if (tile && text * std::abs(label.getScaleX()) > tile->getContentSize().width + 0.5f)
            fault(moment, "\"" + label.getString() + "\" runs beyond its " + tile->getFile(), windowBox(label));
    }

    void fault(const std::string& moment, const std::string& what, const Rect& box) {
        std::ostringstream line;
        line << moment << ": " << what << " at [" << box.minX() << ", " << box.minY() << ", " << box.size.width << ", "
             << box.size.height << "]";
        if (std::find(faults.begin(), faults.end(), line.str()) == faults.end() && faults.size() < 20)
            faults.push_back(line.str());
    }
};
}  // namespace

void PrintTo(const ActivityEntry& entry, std::ostream* out);

TEST_P(EveryActivityLayout, PiecesStayOnTheScreenApartAndWordsOnTheirPlates) {
    const ActivityEntry& entry = GetParam();
    InActivity a(entry.number, 31 + uint64_t(entry.number));
    Layout layout;
    a.h.advance(4);
    layout.check(a.h, entry.number, "start");
    const Frame start("every_activity_layout", std::to_string(entry.number) + "_start.png");
    std::mt19937 child(uint32_t(entry.number) * 7);
    int moves = 0;
    PlayLikeAChild(a.h, child, 240, [&] {
        layout.check(a.h, entry.number, "move " + std::to_string(++moves));
        return layout.faults.size() < 20;
    });
    const Frame end("every_activity_layout", std::to_string(entry.number) + "_after_play.png");
    std::string all;
    for (const std::string& f : layout.faults) all += "\n  " + f;
    EXPECT_TRUE(layout.faults.empty()) << entry.reportedName << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryActivityLayout,
                         testing::ValuesIn(RegisteredActivities().begin(), RegisteredActivities().end()),
                         [](const testing::TestParamInfo<ActivityEntry>& info) {
                             return std::to_string(info.param.number) + "_" + info.param.reportedName;
                         });
