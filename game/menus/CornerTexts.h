// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the grown-ups' corner and the rest screen show, in one table
// (CornerTexts.cpp), in English; each goes through the language table
// (assets/texts lists them for the translators), so the corner speaks the
// player's language. A setting of the parents' file has "setting.<key>" for
// its row and "choice.<value>" for each of its choices; a language is named
// by its own name in every language.
#pragma once

#include <string>

// The text under `id` in the chosen language; the id itself when the table
// has none, so a missing entry shows on screen rather than nothing.
std::string CornerText(const std::string& id);
