// SPDX-License-Identifier: GPL-3.0-or-later
// Reader for XML property lists into a Value tree.
//
// The reader is strict: anything that is not a well-formed XML plist with one
// root object is refused as a whole, with one log line "plist: <name>: <reason>"
// and a null Value as the result. Refused are binary and old ASCII plists,
// malformed or truncated XML, a DOCTYPE with an internal subset (entities are
// never declared or expanded; an external DTD is never fetched), zero or
// several root objects, unknown elements, a dict whose children do not strictly
// alternate key / value, text between elements, bad base64, integers outside
// 64 bits, unparsable or non-finite reals, malformed dates, nesting deeper than
// kPlistMaxDepth, more than kPlistMaxElements elements and inputs larger than
// kPlistMaxBytes.
//
// Only the five predefined entities and character references are decoded; any
// other reference ("&nbsp;") stays in the text as it is written.
//
// A key that appears twice in one dict keeps its last value; the reader logs a
// warning naming the key.
#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/Value.h"

namespace engine {

inline constexpr std::size_t kPlistMaxBytes = 32u << 20;
inline constexpr std::size_t kPlistMaxDepth = 64;
inline constexpr std::size_t kPlistMaxElements = 1u << 20;

// nameForLog names the source in the log line (usually the file name).
Value parsePlist(const std::string& bytes, const std::string& nameForLog);

// Reads the file through the asset search paths (FileUtils) and parses it; a
// missing file is logged and gives a null Value too.
Value loadPlist(const std::string& file);

}  // namespace engine
