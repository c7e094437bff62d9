// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and reading the game's files.
//
// A relative name is looked up literally (spaces, commas and apostrophes are
// part of real asset names) in each search path in turn:
//   1. folders added with addSearchPathFront (the player's --assets DIR), the
//      most recently added first;
//   2. $TOBBOLO_ASSETS;
//   3. beside the running program: the installed asset folder (../share/tobbolo,
//      or ../share/games/tobbolo from a distribution's games folder), then
//      assets (the build tree). No absolute path is built in.
// A relative folder (--assets, $TOBBOLO_ASSETS) is made absolute against the
// working folder when it is added.
// Within each search path, a file of the chosen language's folder
// (setLanguageFolder, "lang/de") comes before the file of the same name, so
// a language replaces the files it has and keeps the others.
// An absolute name is used as it is. A relative name with a ".." component is
// refused, so that no name can reach outside the asset folders.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static void addSearchPathFront(const std::string& dir);
    // Back to the default list (re-reads $TOBBOLO_ASSETS) and no language
    // folder; tests call this.
    static void resetSearchPaths();
    static const std::vector<std::string>& searchPaths();
    // A document installed with the program (share/doc/tobbolo/NAME under
    // its prefix, or beside the binary in the build tree); "" if neither.
    static std::string documentPath(const std::string& name);
    // A relative folder inside each search path looked in first; "" for none.
    static void setLanguageFolder(const std::string& folder);

    // Whether a name read from a data file (a page image, a texture, a font)
    // may be used: relative and without "..", so that it resolves inside
    // the asset search paths only. Readers refuse any other name.
    static bool isAssetName(const std::string& name);

    // The path of the first regular file found for name, or "" if none.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name) { return !fullPath(name).empty(); }
    // The whole file; nullopt when it is missing or cannot be read. Callers
    // log the failure under their own module name.
    static std::optional<std::string> readFile(const std::string& name);

private:
    static std::string& languageFolder();
};

}  // namespace engine
