// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the man page: the template's lines as they are, with the line
// "%OPTIONS%" replaced by the sections --help shows, from the same tables.
//   tobbolo_manual TEMPLATE OUT
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/app/PlayerOptions.h"
#include "game/shell/AppShell.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tobbolo_manual TEMPLATE OUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "tobbolo_manual: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string page;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "%OPTIONS%") {
            page += engine::playerManual(AppShell().commandLine());
            placed = true;
        } else {
            page += line + "\n";
        }
    }
    if (!placed) {
        std::fprintf(stderr, "tobbolo_manual: %s has no %%OPTIONS%% line\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::fprintf(stderr, "tobbolo_manual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
