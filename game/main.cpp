// SPDX-License-Identifier: GPL-3.0-or-later
// The player: the host's native-init step creates the application object,
// then the engine runs it in a window or headless.
#include "engine/app/Runner.h"
#include "game/shell/AppShell.h"

int main(int argc, char** argv) {
    AppShell app;
    return engine::runApplication(app, argc, argv);
}
