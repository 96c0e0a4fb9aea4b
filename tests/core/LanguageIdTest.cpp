/*
 * Checks how LanguageId::parse reads the stored language value. A missing or empty value gives
 * 1033. Leading whitespace is skipped, and digits are read up to the first non-digit. A value with
 * no leading digit gives 0, as "-5" does, and "0x411" stops at the x. A number too large for 32
 * bits saturates at 2147483647.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/LanguageId.h"

using stormcrest::core::LanguageId;

TEST(LanguageIdTest, KeyZeroReadsAsProfileInteger) {
    struct Row {
        std::optional<std::u16string_view> value;
        std::int32_t languageId;
    };
    for (const Row& row :
         {Row{u"1041", 1041}, Row{std::nullopt, 1033}, Row{u"", 1033}, Row{u"abc", 0},
          Row{u"12abc", 12}, Row{u" 1041", 1041}, Row{u"\t2052 ", 2052}, Row{u"-5", 0},
          Row{u"0x411", 0}, Row{u"99999999999", 2147483647}}) {
        SCOPED_TRACE(row.value ? std::string(row.value->begin(), row.value->end()) : "missing");
        EXPECT_EQ(LanguageId::parse(row.value), row.languageId);
    }
}
