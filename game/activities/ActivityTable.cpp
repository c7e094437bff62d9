// The activities of the game, by number. Add one line here for each new
// activity; 3 and 4 are two variants of one scene.
#include "game/activities/ALL_ANIMALS.h"
#include "game/activities/Find_the_objects.h"
#include "game/activities/Jigsaw_Puzzal_2.h"
#include "game/activities/Level_9.h"
#include "game/activities/MatchMission.h"
#include "game/activities/matchingView.h"
#include "game/activities/P7_food_view.h"
#include "game/activities/Phase1.h"
#include "game/activities/phase13_alphatopic.h"
#include "game/activities/Phase2.h"
#include "game/activities/phase3_find_the_shape.h"
#include "game/activities/Phase3_Joint_Alphabet.h"
#include "game/activities/Phase_17_Plate_Matching_View.h"
#include "game/activities/Phase_3.h"
#include "game/activities/view1.h"
#include "game/toolkit/ActivityRegistry.h"

namespace {
// Each row holds the activity's number, its name, the function that makes its scene and an
// optional second function, null where there is nothing to ask. Rows 3 and 4 share
// matchingView::scene and differ only in that last function, AskVehicles or AskClothes. The
// numbers run from 1 to 16 in order, and the array takes its size from the rows, so a new line
// needs no count changed.
constexpr ActivityEntry Table[] = {
    {1, "view1", &view1::createScene, nullptr},
    {2, "Phase_17_Plate_Matching_View", &Phase_17_Plate_Matching_View::scene, nullptr},
    {3, "matchingView", &matchingView::scene, &matchingView::AskVehicles},
    {4, "matchingView", &matchingView::scene, &matchingView::AskClothes},
    {5, "phase3_find_the_shape", &phase3_find_the_shape::scene, nullptr},
    {6, "phase13_alphatopic", &phase13_alphatopic::scene, nullptr},
    {7, "Level_9", &Level_9::scene, nullptr},
    {8, "P7_food_view", &P7_food_view::scene, nullptr},
    {9, "Find_the_objects", &Find_the_objects::scene, nullptr},
    {10, "Phase_3", &Phase_3::scene, nullptr},
    {11, "Jigsaw_Puzzal_2", &Jigsaw_Puzzal_2::scene, nullptr},
    {12, "MatchMission", &MatchMission::scene, nullptr},
    {13, "Phase3_Joint_Alphabet", &Phase3_Joint_Alphabet::scene, nullptr},
    {14, "ALL_ANIMALS", &ALL_ANIMALS::scene, nullptr},
    {15, "Phase2", &Phase2::scene, nullptr},
    {16, "Phase1", &Phase1::scene, nullptr},
};
}  // namespace

// Hands out a view, not a copy. The table has static storage, so the span stays valid for the
// whole run, and its length follows the number of rows.
std::span<const ActivityEntry> RegisteredActivities() { return Table; }
