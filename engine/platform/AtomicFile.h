// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a small file so that a crash or a kill leaves either the old file
// or the new one, never a mix: the text goes to a temporary file beside it
// ("<name>.XXXXXX"), which is synced and renamed over the old one, and the
// folder is synced after the rename. The folder is made when missing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The temporary file's suffix after the dot: mkstemp's "XXXXXX".
constexpr std::size_t kTemporarySuffixLength = 6;

// False, with the reason ("cannot write /x/y (Permission denied)"), when the
// file cannot be written; the old file is then left as it was.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error);

}  // namespace engine
