// The harness with the game's application object.
#pragma once

#include <memory>

#include "game/app/AppShell.h"
#include "tests/harness/Harness.h"

inline bool startGame(harness::Harness& h) { return h.start(std::make_unique<AppShell>()); }
