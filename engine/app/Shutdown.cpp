// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/Shutdown.h"

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

// Holds one flag that a signal or the game raises and the running loop polls; raising it stops
// nothing by itself. Its type is one a signal handler may write.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void onStopSignal(int signal) {
    if (stopAsked) {
        // Stuck on the way out: the default action, now.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its own handler runs, so the default action strikes as the
        // handler returns.
        std::raise(signal);
        return;
    }
    stopAsked = 1;
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void requestStop() { stopAsked = 1; }

bool stopRequested() { return stopAsked != 0; }

void clearStopRequest() { stopAsked = 0; }

}  // namespace engine
