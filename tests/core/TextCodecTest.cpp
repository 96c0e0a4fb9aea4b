/*
 * Checks conversion between UTF-8 and UTF-16: well-formed text survives a round trip, and
 * ill-formed bytes or a lone surrogate become U+FFFD.
 */
#include <gtest/gtest.h>

#include "core/TextCodec.h"

using stormcrest::core::TextCodec;

TEST(TextCodecTest, RoundTripsWellFormedText) {
    for (std::u16string text :
         {std::u16string(u""), std::u16string(u"/usr/bin/game"), std::u16string(u"新細明體"),
          std::u16string(u"←Back ↑"), std::u16string(u"\U0001F3AE pad")}) {
        EXPECT_EQ(TextCodec::toUtf16(TextCodec::toUtf8(text)), text);
    }
}

TEST(TextCodecTest, IllFormedInputBecomesReplacementCharacters) {
    struct Row {
        std::string utf8;
        std::u16string utf16;
    };
    for (const Row& row : {Row{"a\xFF"
                               "b",
                               u"a\uFFFDb"},
                           Row{"\xC0\xAF", u"\uFFFD\uFFFD"}, Row{"\xE2\x82", u"\uFFFD"},
                           Row{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}}) {
        const auto decoded = TextCodec::toUtf16(row.utf8);
        // Only the presence of a replacement character and the absence of NUL are checked, not how
        // many replacements each row yields.
        EXPECT_NE(decoded.find(u'\uFFFD'), std::u16string::npos);
        EXPECT_EQ(decoded.find(u'\0'), std::u16string::npos);
    }
    // A lone high surrogate is written as the three UTF-8 bytes of U+FFFD.
    EXPECT_EQ(TextCodec::toUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");
}
