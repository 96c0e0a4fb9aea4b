/*
 * Maps key numbers to the keyboard's device codes and printed labels through one table indexed by
 * key number. deviceCode and label check the range and index the table directly. keyNumber
 * searches the same table the other way, so the two directions always agree.
 */
#include "core/KeyCodeTable.h"

#include <array>

namespace stormcrest::core {
namespace {

// One key: its device code and the label printed on its cap.
struct KeyEntry {
    std::uint8_t code;
    std::u16string_view label;
};

// Index = key number; entry 0 stands for "no key".
constexpr std::array<KeyEntry, KeyCodeTable::KeyCount + 1> Keys = {{
    {0xFF, u""},       {2, u"Esc"},     {10, u"F1"},    {18, u"F2"},       {26, u"F3"},
    {34, u"F4"},       {42, u"F5"},     {3, u"F6"},     {11, u"F7"},       {19, u"F8"},
    {27, u"F9"},       {35, u"F10"},    {43, u"F11"},   {44, u"F12"},      {112, u"PrtSc"},
    {114, u"ScrLock"}, {113, u"Pause"}, {51, u"`"},     {48, u"1"},        {56, u"2"},
    {64, u"3"},        {72, u"4"},      {67, u"5"},     {75, u"6"},        {16, u"7"},
    {24, u"8"},        {32, u"9"},      {40, u"0"},     {0, u"-"},         {8, u"="},
    {80, u"←Back"},    {59, u"Tab"},    {50, u"Q"},     {1, u"W"},         {9, u"E"},
    {58, u"R"},        {68, u"T"},      {76, u"Y"},     {17, u"U"},        {25, u"I"},
    {33, u"O"},        {41, u"P"},      {65, u"{["},    {66, u"}]"},       {81, u"|"},
    {52, u"capsLock"}, {21, u"A"},      {29, u"S"},     {37, u"D"},        {45, u"F"},
    {49, u"G"},        {57, u"H"},      {61, u"J"},     {13, u"K"},        {53, u"L"},
    {69, u":;"},       {77, u"'"},      {82, u"Enter"}, {124, u"L-Shift"}, {54, u"Z"},
    {62, u"X"},        {70, u"C"},      {78, u"V"},     {63, u"B"},        {47, u"N"},
    {14, u"M"},        {22, u"<,"},     {30, u">."},    {38, u"?/"},       {126, u"Shift"},
    {140, u"Ctrl"},    {132, u"Win"},   {109, u"Alt"},  {71, u"Space"},    {111, u"Alt"},
    {115, u"Win"},     {7, u"App"},     {142, u"Ctrl"}, {88, u"Insert"},   {96, u"Home"},
    {104, u"PgUp"},    {89, u"Del"},    {97, u"End"},   {105, u"PgDown"},  {15, u"↑"},
    {39, u"↓"},        {23, u"←"},      {31, u"→"},     {106, u"NumLock"}, {90, u"/"},
    {91, u"*"},        {99, u"-"},      {83, u"7"},     {92, u"8"},        {100, u"9"},
    {98, u"+"},        {84, u"4"},      {93, u"5"},     {101, u"6"},       {85, u"1"},
    {94, u"2"},        {102, u"3"},     {103, u"Ent"},  {86, u"0"},        {95, u".Del"},
}};

}  // namespace

std::uint8_t KeyCodeTable::deviceCode(std::int32_t keyNumber) {
    // Key 0 and every number outside 1 to 104 give NoKey.
    if (keyNumber < 1 || keyNumber > KeyCount) return NoKey;
    // A code of 0 is a real key here: key 28, "-", has device code 0.
    return Keys[static_cast<std::size_t>(keyNumber)].code;
}

std::optional<std::int32_t> KeyCodeTable::keyNumber(std::uint8_t deviceCode) {
    // The search starts at 1, so entry 0's 0xFF is never matched. It returns the first match in
    // key-number order, so if two keys shared a code the lower number would win. For example,
    // keyNumber(0) gives 28.
    for (std::int32_t n = 1; n <= KeyCount; ++n) {
        if (Keys[static_cast<std::size_t>(n)].code == deviceCode) return n;
    }
    return std::nullopt;
}

std::u16string_view KeyCodeTable::label(std::int32_t keyNumber) {
    // Labels repeat: keys 71 and 75 are both "Alt". A label therefore cannot identify a key.
    if (keyNumber < 1 || keyNumber > KeyCount) return {};
    return Keys[static_cast<std::size_t>(keyNumber)].label;
}

}  // namespace stormcrest::core
