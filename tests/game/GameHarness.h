// SPDX-License-Identifier: GPL-3.0-or-later
// The harness with the game's application object.
#pragma once

#include <memory>

#include "game/bridge/Host.h"
#include "game/shell/AppShell.h"
#include "tests/harness/Harness.h"

// Each start begins with an empty record of host calls.
inline bool startGame(harness::Harness& h) {
    Host::instance().clear();
    return h.start(std::make_unique<AppShell>());
}
