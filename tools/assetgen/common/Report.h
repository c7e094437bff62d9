// SPDX-License-Identifier: GPL-3.0-or-later
// Problems found while generating, printed on stderr with the tool's prefix.
#pragma once

namespace assetgen {

void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
// True once any warn() has been issued; a generator then exits non-zero.
bool anyWarnings();

}  // namespace assetgen
