// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/bridge/Host.h"

#include "engine/director/Director.h"

namespace {
Host defaultHost;
Host* installed = &defaultHost;
}  // namespace

void Host::call(const std::string& name, const std::vector<std::string>& args) {
    // A sendScreen without arguments has no name to file, so it falls through to the general
    // record.
    if (name == "sendScreen" && !args.empty()) {
        screens_.push_back(args.front());
        return;
    }
    calls_.push_back({name, args, engine::Director::getInstance()->getTotalTime()});
}

void Host::clear() {
    screens_.clear();
    calls_.clear();
}

Host& Host::instance() { return *installed; }

// Null brings the default host back. The pointer is only borrowed, so the host must outlive its
// time here.
void Host::install(Host* host) { installed = host ? host : &defaultHost; }
