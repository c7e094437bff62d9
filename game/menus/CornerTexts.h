// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the grown-ups' corner and the rest screen show, in one table
// (CornerTexts.cpp) for whoever translates them. A setting of the parents'
// file has "setting.<key>" for its row and "choice.<value>" for each of its
// choices; a number of minutes is shown with "minutes" after it.
#pragma once

#include <string>

// The text under `id`; the id itself when the table has none, so a missing
// entry shows on screen rather than nothing.
std::string CornerText(const std::string& id);
