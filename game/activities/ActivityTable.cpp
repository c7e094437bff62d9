// SPDX-License-Identifier: GPL-3.0-or-later
// The activities of the game, by number. Add one line here for each new
// activity; 3 and 4 are two variants of one scene.
#include "game/activities/alphabet_words/AlphabetWords.h"
#include "game/activities/animal_names/AnimalNames.h"
#include "game/activities/body_part_names/BodyPartNames.h"
#include "game/activities/dish_pairs/DishPairs.h"
#include "game/activities/feed_the_animals/FeedTheAnimals.h"
#include "game/activities/jigsaw_pieces/JigsawPieces.h"
#include "game/activities/matching_pairs_boards/MatchingPairsBoards.h"
#include "game/activities/memory_cards/MemoryCards.h"
#include "game/activities/missing_shape/MissingShape.h"
#include "game/activities/musical_instruments/MusicalInstruments.h"
#include "game/activities/objects_into_shadows/ObjectsIntoShadows.h"
#include "game/activities/pictures_to_shadows/PicturesToShadows.h"
#include "game/activities/tools_to_characters/ToolsToCharacters.h"
#include "game/activities/vehicle_clothes_pairs/VehicleClothesPairs.h"
#include "game/activities/words_to_shapes/WordsToShapes.h"
#include "game/toolkit/ActivityRegistry.h"

namespace {
// Keeps the game's activities in one constant table and hands it out through a single function as
// a read-only span. Each row joins a number and a text label to the function that makes the
// activity's scene, plus a fourth entry that is null except in rows 3 and 4. Those two rows share
// both label and scene function, so a label does not identify a row: the number and the fourth
// entry are what tell them apart.
constexpr ActivityEntry Table[] = {
    {1, "view1", &ObjectsIntoShadows::createScene, nullptr},
    {2, "Phase_17_Plate_Matching_View", &DishPairs::scene, nullptr},
    {3, "matchingView", &VehicleClothesPairs::scene, &VehicleClothesPairs::AskVehicles},
    {4, "matchingView", &VehicleClothesPairs::scene, &VehicleClothesPairs::AskClothes},
    {5, "phase3_find_the_shape", &MissingShape::scene, nullptr},
    {6, "phase13_alphatopic", &WordsToShapes::scene, nullptr},
    {7, "Level_9", &ToolsToCharacters::scene, nullptr},
    {8, "P7_food_view", &FeedTheAnimals::scene, nullptr},
    {9, "Find_the_objects", &MatchingPairsBoards::scene, nullptr},
    {10, "Phase_3", &BodyPartNames::scene, nullptr},
    {11, "Jigsaw_Puzzal_2", &JigsawPieces::scene, nullptr},
    {12, "MatchMission", &MemoryCards::scene, nullptr},
    {13, "Phase3_Joint_Alphabet", &AlphabetWords::scene, nullptr},
    {14, "ALL_ANIMALS", &AnimalNames::scene, nullptr},
    {15, "Phase2", &MusicalInstruments::scene, nullptr},
    {16, "Phase1", &PicturesToShadows::scene, nullptr},
};
}  // namespace

// The view points straight into Table, which has static storage, so it stays valid for the whole
// run. Its length comes from the array itself, 16 rows at present, so a new row needs no count
// changed here.
std::span<const ActivityEntry> RegisteredActivities() { return Table; }
