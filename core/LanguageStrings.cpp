/*
 * Holds the built-in fallback texts as identifier and text pairs, and finds the one for an
 * identifier by scanning them in order. The pairs need no sorting. A repeated identifier would
 * only ever yield its first text, since the scan stops at the first match. Identifiers 1..57 hold
 * the window texts and 201..206 the messages about the program's files, the ranges LanguageStrings
 * declares. Adding a text means adding a pair and raising the array's count with it.
 */
#include "core/LanguageStrings.h"

#include <array>
#include <utility>

namespace stormcrest::core {
namespace {

using Entry = std::pair<std::int32_t, std::u16string_view>;

// 29 and 30 (the dialogs' two buttons), 37 (read-back caption) and 47 (logo switch while on)
// have no design text. 45 is also the backlight dialog's caption, "LIGHT OPTION" by design;
// 31 is "WARNING!" on the second notice.
constexpr std::array<Entry, 59> BuiltInTexts{{
    {1, u"MACRO"},
    {2, u"CUT"},
    {3, u"COPY"},
    {4, u"PASTE"},
    {5, u"UNDO"},
    {6, u"ALL"},
    {7, u"FIND"},
    {8, u"NEW"},
    {9, u"PRINT"},
    {10, u"SAVE"},
    {11, u"LAUNCH"},
    {12, u"LOCK"},
    {13, u"UP"},
    {14, u"DOWN"},
    {15, u"LEFT"},
    {16, u"RIGHT"},
    {17, u"UPLOAD"},
    {18, u"MACRO KEY SET UP"},
    {19, u"RECORD"},
    {20, u"STOP"},
    {21, u"INSERT DELAY TIME"},
    {22, u"TIME:"},
    {23, u"DEL"},
    {24, u"REPEAT"},
    {25, u"OK/EXIT"},
    {26, u"One-Time."},
    {27, u"Repeat when press and hold."},
    {28, u"Repeat until next key is pressed."},
    {31, u"WARNING"},
    {32,
     u"Press \"Yes\", then the device will be reset to original default configuration, all the "
     u"preset figure will be deleted."},
    {33, u"Please plug-in Gaming Device to start the preset configuration !"},
    {34, u"Waiting.."},
    {35, u"press"},
    {36, u"release"},
    {38, u"KEY"},
    {39, u"DELAY TIME"},
    {40, u"RESET"},
    {41, u"REGISTER"},
    {42, u"HELP"},
    {43, u"SAVE"},
    {44, u"LOAD"},
    {45, u"LightOption"},
    {46, u"ON"},
    {48, u"Apply"},
    {49, u"Please save the setting by each individual game profile."},
    {50, u"Preview     Color"},
    {51, u"LOGO LIGHT OPTION"},
    {52, u"DEFAULT"},
    {53, u"The program's path is too long for a LAUNCH key. Choose a program with a shorter path."},
    {54, u"The desktop could not open:"},
    {55, u"Changes are not uploaded to the keyboard yet. Upload them before quitting?"},
    {56, u"QUIT"},
    {57, u"CANCEL"},
    // %1 is a file's path.
    {201,
     u"The saved configuration could not be read. It was kept as %1, and the keyboard is read "
     u"back instead."},
    {202,
     u"The saved configuration could not be read nor moved aside. It stays as it is and is not "
     u"written over; the keyboard is read back instead."},
    {203, u"The configuration could not be saved to %1."},
    {204,
     u"The programs of the LAUNCH keys could not be written to LaunchPath.ini. Nothing was "
     u"uploaded."},
    {205, u"The saved configuration KFile.ZN3 cannot be written. Nothing was uploaded."},
    {206, u"The profile could not be saved to %1."},
}};

}  // namespace

// Runs a linear scan over all 59 pairs on each call. An identifier with no pair, such as 0 or 47,
// comes back as nullopt, not as an empty text.
std::optional<std::u16string_view> LanguageStrings::builtIn(std::int32_t identifier) {
    for (const auto& [key, text] : BuiltInTexts) {
        // The view points at a string literal, so it stays valid for the whole program.
        if (key == identifier) return text;
    }
    return std::nullopt;
}

}  // namespace stormcrest::core
