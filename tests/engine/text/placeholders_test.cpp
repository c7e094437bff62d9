// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/text/Placeholders.h"

using engine::fillIn;

TEST(Placeholders, EveryPlaceIsFilledWhereverTheTranslationPutIt) {
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {"What is %first + %second?", "What is 12 + 7?"},
        {"%second and %first", "7 and 12"},          // a translation may turn the order round
        {"%first, again %first", "12, again 12"},    // each appearance
        {"No numbers at all", "No numbers at all"},  // a place left out loses only its word
        {"100% sure: %first%", "100% sure: 12%"},    // a lone % stays
        {"%firstly %first", "12ly 12"},              // the name is matched as written
    };
    for (const Case& c : cases) EXPECT_EQ(fillIn(c.text, {{"first", "12"}, {"second", "7"}}), c.expected) << c.text;
}

TEST(Placeholders, AValueIsNotFilledInItself) {
    EXPECT_EQ(fillIn("typed: %typed", {{"typed", "%typed %typed"}}), "typed: %typed %typed");
    EXPECT_EQ(fillIn("", {{"typed", "1"}}), "");
}
