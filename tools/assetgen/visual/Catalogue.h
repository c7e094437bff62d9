// SPDX-License-Identifier: GPL-3.0-or-later
// What the visual generator can make: every file name it knows, with the
// recipe that produces its bytes. The families register their recipes; the
// run then makes, in parallel, every manifest name of the visual sections.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/common/Image.h"
#include "tools/assetgen/common/Po.h"

namespace assetgen {

struct Sources {
    std::filesystem::path source;  // the hand-written asset sources (assets/)
    // The language a picture's words are drawn in; null: English.
    const Translations* translations = nullptr;

    // The English text (with its context, as assets/texts writes it) in that
    // language; the English text where it has no translation.
    std::string word(const std::string& context, const std::string& english) const;
};

class Catalogue {
public:
    using Bytes = std::function<std::string(const Sources&)>;
    using Picture = std::function<Image()>;
    using WordedPicture = std::function<Image(const Sources&)>;

    // A PNG (or, for a ".jpg" name, a JPEG) drawn by the recipe.
    void picture(const std::string& name, Picture recipe);
    // A picture with words on it (Sources::word), drawn once more for each
    // language into that language's folder.
    void wordedPicture(const std::string& name, WordedPicture recipe);
    // Any other file.
    void file(const std::string& name, Bytes recipe);
    const std::vector<std::string>& wordedNames() const { return worded_; }

    bool has(const std::string& name) const { return recipes_.count(name) != 0; }
    // The bytes of a name; empty when unknown or when the recipe failed.
    std::string make(const std::string& name, const Sources& sources) const;

private:
    void image(const std::string& name, WordedPicture recipe);

    std::map<std::string, Bytes> recipes_;
    std::vector<std::string> worded_;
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
