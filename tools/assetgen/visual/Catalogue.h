// SPDX-License-Identifier: GPL-3.0-or-later
// What the visual generator can make: every file name it knows, with the
// recipe that produces its bytes. The families register their recipes; the
// run then makes, in parallel, every manifest name of the visual sections.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "tools/assetgen/common/Image.h"

namespace assetgen {

struct Sources {
    std::filesystem::path source;  // the hand-written asset sources (assets/)
};

class Catalogue {
public:
    using Bytes = std::function<std::string(const Sources&)>;
    using Picture = std::function<Image()>;

    // A PNG (or, for a ".jpg" name, a JPEG) drawn by the recipe.
    void picture(const std::string& name, Picture recipe);
    // Any other file.
    void file(const std::string& name, Bytes recipe);

    bool has(const std::string& name) const { return recipes_.count(name) != 0; }
    // The bytes of a name; empty when unknown or when the recipe failed.
    std::string make(const std::string& name, const Sources& sources) const;

private:
    std::map<std::string, Bytes> recipes_;
};

// The families, one registration function each.
void addMenus(Catalogue& c);
void addCorner(Catalogue& c);
void addBackgrounds(Catalogue& c);
void addObjectsIntoShadows(Catalogue& c);
void addPairs(Catalogue& c);
void addFindTheShape(Catalogue& c);
void addWordsToShapes(Catalogue& c);
void addWorkshop(Catalogue& c);
void addFeeding(Catalogue& c);
void addMemory(Catalogue& c);
void addBodyParts(Catalogue& c);
void addJigsaw(Catalogue& c);
void addLetters(Catalogue& c);
void addInstruments(Catalogue& c);
void addPictureShadows(Catalogue& c);
void addParticles(Catalogue& c);
void addFonts(Catalogue& c);
void addPropertyLists(Catalogue& c);

}  // namespace assetgen
