// SPDX-License-Identifier: GPL-3.0-or-later
// Counts heap allocations of the whole program (operator new is replaced in
// Allocations.cpp), so a benchmark can show that a steady frame allocates
// nothing.
#pragma once

#include <cstdint>

namespace bench {

uint64_t allocationCount();

}  // namespace bench
