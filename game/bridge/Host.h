// SPDX-License-Identifier: GPL-3.0-or-later
// The host application around the game: analytics, full-screen ads, the
// multi-touch switch and the Back-key hand-off.
//
// On the desktop there is no host. The default host records every call
// (the state dump and the tests read the record; it keeps the most recent
// ones, so a day of play does not grow it) and sends nothing anywhere:
// nothing the child does leaves the machine.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RecentLog.h"

struct HostCall {
    std::string call;
    std::vector<std::string> args;
    double time = 0;  // game time of the call
};

class Host {
public:
    virtual ~Host() = default;
    // Every facade operation arrives here with its name and arguments.
    virtual void call(const std::string& name, const std::vector<std::string>& args);
    // Enough for any script and test: one a second for over an hour.
    static constexpr std::size_t RecordSize = 4096;

    // Analytics screen names, in order: the most recent RecordSize.
    const engine::RecentLog<std::string>& screens() const { return screens_; }
    // All other calls, in order: the most recent RecordSize.
    const engine::RecentLog<HostCall>& calls() const { return calls_; }
    void clear();

    // The host in use; replaceable by a real host or a test double.
    static Host& instance();
    static void install(Host* host);

private:
    engine::RecentLog<std::string> screens_{RecordSize};
    engine::RecentLog<HostCall> calls_{RecordSize};
};
