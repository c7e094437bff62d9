// SPDX-License-Identifier: GPL-3.0-or-later
// What every scene reports when it is built: its analytics screen name, and
// the host's promotion popup and more-button hidden.
#pragma once

#include <string>

void ReportScreen(const std::string& screenName);
