/*
 * Checks HidUsageNames::name against a table of keyboard usage codes. Each code maps to its
 * expected UTF-16 name, or to an empty string when it has none.
 */
#include <gtest/gtest.h>

#include "core/HidUsageNames.h"

namespace {

using stormcrest::core::HidUsageNames;

struct UsageCase {
    std::uint8_t usage;
    std::u16string_view name;
};

// The edges of every named range and the gaps between them.
const UsageCase Usages[] = {
    {0x00, u""},          {0x03, u""},          {0x04, u"A"},     {0x1D, u"Z"},
    {0x1E, u"1"},         {0x27, u"0"},         {0x28, u"Enter"}, {0x32, u"#"},
    {0x39, u"Caps Lock"}, {0x45, u"F12"},       {0x4F, u"Right"}, {0x52, u"Up"},
    {0x54, u"Num /"},     {0x62, u"Num 0"},     {0x65, u"Menu"},  {0x66, u""},
    {0x84, u""},          {0x85, u"Num ,"},     {0x86, u""},      {0x87, u"Ro"},
    {0x8B, u"Muhenkan"},  {0x8C, u""},          {0x8F, u""},      {0x90, u"Hangul/English"},
    {0x91, u"Hanja"},     {0x92, u""},          {0xDF, u""},      {0xE0, u"Left Ctrl"},
    {0xE3, u"Left Win"},  {0xE7, u"Right Win"}, {0xE8, u""},      {0xFF, u""},
};

TEST(HidUsageNamesTest, NamesTheKeyboardUsages) {
    for (const UsageCase& c : Usages) {
        // Compares with == on u16string views. The failure message streams the usage through int{}
        // because a uint8_t would print as a character.
        EXPECT_TRUE(HidUsageNames::name(c.usage) == c.name) << "usage " << int{c.usage};
    }
}

}  // namespace
