/*
 * Walks a table of language ids through FontChoice::forLanguage and compares the face name,
 * character set and size for each. The Traditional Chinese ids share one font. Every id the
 * function does not single out, including 0, -1 and other locales, must give the Arial entry.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/FontChoice.h"

using stormcrest::core::FontChoice;
using stormcrest::core::InterfaceFont;

TEST(FontChoiceTest, LanguageSelectsFont) {
    const InterfaceFont arial{u"Arial", 1, 8};
    const InterfaceFont big5{u"\u65B0\u7D30\u660E\u9AD4", 136, 10};
    struct Row {
        std::int32_t languageId;
        InterfaceFont font;
    };
    for (const Row& row :
         {Row{1033, arial}, Row{1028, big5}, Row{3076, big5}, Row{4100, big5}, Row{5124, big5},
          Row{1041, {u"MS PGothic", 128, 9}}, Row{1042, {u"Dotum", 129, 9}},
          Row{2052, {u"SimSun-18030", 134, 9}}, Row{1055, arial}, Row{0, arial}, Row{-1, arial},
          Row{1029, arial}, Row{2057, arial}, Row{6148, arial}, Row{1040, arial}}) {
        // Tags each failure with its row's id, because every row reports from this same line.
        SCOPED_TRACE(row.languageId);
        EXPECT_EQ(FontChoice::forLanguage(row.languageId), row.font);
    }
}
