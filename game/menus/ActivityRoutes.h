// The routing table from activity number to activity scene. Numbers whose
// activity is not part of the game yet route to nothing, like any other
// number outside the table.
#pragma once

namespace engine {
class Scene;
}

// The scene of activity `number` (setting WhichQuestion for 3 and 4), or
// null.
engine::Scene* CreateActivityScene(int number);
