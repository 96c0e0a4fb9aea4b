/*
 * Holds one constant entry per function code with its caption, whether it names the slot, and its
 * event bytes. find bounds-checks a code and indexes the table, caption falls back to an empty
 * string, and launchEvents builds the one record whose bytes depend on the slot.
 */
#include "core/FunctionTable.h"

#include <array>

namespace stormcrest::core {
namespace {

// Control held around one key, or a single key pressed and released.
constexpr std::array<std::uint8_t, 8> withControl(std::uint8_t usage) {
    // The usage sits at bytes 2 and 4 after a leading 0xE0; derivedFunctionCode in KeyboardModel
    // reads byte 2 of such a record to recover the function.
    return {0xE0, 0x00, usage, 0x00, usage, 0x80, 0xE0, 0xC0};
}
constexpr std::array<std::uint8_t, 4> single(std::uint8_t usage) {
    // The usage sits at bytes 0 and 2; derivedFunctionCode reads byte 0 to recognise these
    // records.
    return {usage, 0x00, usage, 0xC0};
}

constexpr auto CutEvents = withControl(0x1B);
constexpr auto CopyEvents = withControl(0x06);
constexpr auto PasteEvents = withControl(0x19);
constexpr auto UndoEvents = withControl(0x1D);
constexpr auto AllEvents = withControl(0x04);
constexpr auto FindEvents = withControl(0x09);
constexpr auto NewEvents = withControl(0x11);
constexpr auto PrintEvents = withControl(0x13);
constexpr auto SaveEvents = withControl(0x16);
// The same eight-byte pattern as withControl, but with 0xE3 where withControl puts 0xE0, which is
// what derivedFunctionCode tests for LOCK.
constexpr std::array<std::uint8_t, 8> LockEvents = {0xE3, 0x00, 0x0F, 0x00, 0x0F, 0x80, 0xE3, 0xC0};
constexpr auto UpEvents = single(0x52);
constexpr auto DownEvents = single(0x51);
constexpr auto LeftEvents = single(0x50);
constexpr auto RightEvents = single(0x4F);

// Entry n must carry code n, because find indexes by code. None, Macro, Launch and Default have no
// events, and None and Default write no name.
constexpr std::array<FunctionInfo, LastFunctionCode + 1> Functions = {{
    {FunctionCode::None, u"", false, {}},
    {FunctionCode::Macro, u"MACRO", true, {}},
    {FunctionCode::Cut, u"CUT", true, CutEvents},
    {FunctionCode::Copy, u"COPY", true, CopyEvents},
    {FunctionCode::Paste, u"PASTE", true, PasteEvents},
    {FunctionCode::Undo, u"UNDO", true, UndoEvents},
    {FunctionCode::All, u"ALL", true, AllEvents},
    {FunctionCode::Find, u"FIND", true, FindEvents},
    {FunctionCode::New, u"NEW", true, NewEvents},
    {FunctionCode::Print, u"PRINT", true, PrintEvents},
    {FunctionCode::Save, u"SAVE", true, SaveEvents},
    {FunctionCode::Launch, u"LAUNCH", true, {}},
    {FunctionCode::Lock, u"LOCK", true, LockEvents},
    {FunctionCode::Up, u"UP", true, UpEvents},
    {FunctionCode::Down, u"DOWN", true, DownEvents},
    {FunctionCode::Left, u"LEFT", true, LeftEvents},
    {FunctionCode::Right, u"RIGHT", true, RightEvents},
    {FunctionCode::Default, u"DEFAULT", false, {}},
}};

}  // namespace

std::optional<FunctionInfo> FunctionTable::find(std::int32_t code) {
    // Negative codes and codes above 17 give nullopt; for example, 18 does.
    if (code < 0 || code > LastFunctionCode) return std::nullopt;
    return Functions[static_cast<std::size_t>(code)];
}

std::u16string_view FunctionTable::caption(std::int32_t code) {
    const auto info = find(code);
    // An unknown code gets the same empty caption as None.
    return info ? info->caption : std::u16string_view{};
}

std::array<std::uint8_t, 4> FunctionTable::launchEvents(std::uint8_t launchCode) {
    // The launch code fills both usage positions; for example, 0x30 gives {0x30, 0x00, 0x30,
    // 0xC0}.
    return single(launchCode);
}

}  // namespace stormcrest::core
