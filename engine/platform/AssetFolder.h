// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the search paths hold the program's asset folder: the first
// folder with the manifest is the one, and it must hold the manifest's files.
// A folder that lacks a few of them still runs (each missing file keeps its
// placeholder and logs once where it is used); one that lacks most of them is
// not an asset folder at all, and the player stops at once instead of showing
// an empty window.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The asset folder; nullopt with one message naming where it looked.
std::optional<std::string> findAssetFolder(const std::string& manifest, std::string& error);

// The names a manifest (found through the search paths) lists under its
// "# <section>" header, in order; none when there is no such file or section.
std::vector<std::string> manifestSection(const std::string& manifest, const std::string& section);

}  // namespace engine
