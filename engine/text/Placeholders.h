// SPDX-License-Identifier: GPL-3.0-or-later
// Texts with "%name" places for what only the running game knows (a number,
// a file's path), as translators keep them: a translation may move a place
// anywhere in its sentence. Every appearance of a place is filled; a place
// the text lacks is passed over, so a translation that leaves one out loses
// that word and nothing else.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace engine {

std::string fillIn(std::string text, std::initializer_list<std::pair<std::string, std::string>> values);

}  // namespace engine
