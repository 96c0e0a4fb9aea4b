/*
 * Covers the pieces behind macro editing. Display-server keycodes become evdev scan codes,
 * keyboard usages and key names, and elapsed or typed time becomes a one-byte delay code.
 * MacroEditor opens a key slot's record as packed rows, then moves, deletes and delays the
 * selected row under the make limit. The key gets a record back only from confirm. Records come
 * from short press and release patterns, so each case's layout reads at a glance.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/DelayCode.h"
#include "core/EvdevScanCodes.h"
#include "core/FunctionCode.h"
#include "core/MacroEditor.h"
#include "core/MacroKeyNames.h"
#include "core/MacroRecord.h"
#include "core/ScanToUsageTable.h"

using namespace stormcrest::core;

namespace {

// 'p' a press of A, 'r' a release of A, '_' an empty position; kind byte 0xA1.
TKeyRecord recordFrom(std::string_view pattern) {
    TKeyRecord record;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '_') continue;
        // Each position gets its own code, 0x04 plus its index, so packed rows can be traced:
        // "p__r_p" gives 0x04, then 0x07 released, then 0x09.
        const auto code = static_cast<std::uint8_t>(0x04 + i);
        MacroRecord::setEvent(
            record, i, {code, pattern[i] == 'r' ? MacroEvent::ReleaseFlag : std::uint8_t{0}});
    }
    record.setKind(TKeyRecord::KindRepeatWhileHeld);
    return record;
}

// A slot the editor treats as a macro: the Macro function code and the name MACRO.
TKeySlot macroSlot(const TKeyRecord& record) {
    TKeySlot slot;
    slot.keyRecord = record;
    slot.functionCode = static_cast<std::int32_t>(FunctionCode::Macro);
    slot.name.assign(u"MACRO");
    return slot;
}

}  // namespace

TEST(MacroKeyTables, DisplayServerKeycodesGiveTheUsagesOfTheirKeys) {
    struct Case {
        std::uint32_t keycode;
        std::uint8_t usage;
        std::u16string_view name;
    };
    // X11 and Wayland keycodes: the input layer's code + 8.
    const Case cases[] = {
        {38, 0x04, u"A"},          {9, 0x29, u"Esc"},          {23, 0x2B, u"Tab"},
        {37, 0xE0, u"Ctrl"},       {105, 0xE4, u"Right Ctrl"}, {64, 0xE2, u"Alt"},
        {108, 0xE6, u"Right Alt"}, {133, 0xE3, u"Meta"},       {134, 0xE7, u"Right Meta"},
        {107, 0x46, u"Print"},     {63, 0x55, u"Num *"},       {77, 0x53, u"Num Lock"},
        {127, 0x48, u"Pause"},     {104, 0x58, u"Num Enter"},  {119, 0x4C, u"Del"},
        {91, 0x63, u"Num ."},      {111, 0x52, u"Up"},         {135, 0x65, u"Menu"},
        {94, 0x64, u"<"},          {97, 0x87, u"Ro"},          {130, 0x90, u"Hangul"},
        {96, 0x45, u"F12"},        {78, 0x47, u"Scroll Lock"}, {191, 0x68, u""},
    };
    // Keycode 38 is input code 30. The last row, 191, has a usage but an empty built-in name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keycode);
        const auto scan = EvdevScanCodes::fromDisplayServer(c.keycode);
        ASSERT_TRUE(scan);
        EXPECT_EQ(ScanToUsageTable::usage(*scan), c.usage);
        EXPECT_EQ(MacroKeyNames::builtIn(c.usage), c.name);
    }
    // Volume keys, an unassigned code and codes below the offset have no scan code.
    for (const std::uint32_t none : {0u, 7u, 8u, 92u, 123u}) {
        EXPECT_FALSE(EvdevScanCodes::fromDisplayServer(none)) << none;
    }
    // Scan code 0x60 alone maps to usage 0, while 0x46 with the second field true gives 0x48, the
    // usage named Pause above.
    EXPECT_EQ(ScanToUsageTable::usage({0x60, false}), 0);
    EXPECT_EQ(ScanToUsageTable::usage({0x46, true}), 0x48);
}

TEST(MacroKeyTables, LearnedNamesReplaceBuiltInOnes) {
    MacroKeyNames names;
    // Before learning, 0x1C gives the built-in Y. The learned Z wins over it, and two usages then
    // share the name Z.
    EXPECT_EQ(names.name(0x1C), u"Y");
    names.learn(0x1C, u"Z");
    EXPECT_EQ(names.name(0x1C), u"Z");
    EXPECT_EQ(names.name(0x1D), u"Z");
}

TEST(DelayCodeTest, ElapsedTimeAndTypedSeconds) {
    struct Elapsed {
        std::uint32_t ms;
        std::uint8_t code;
        const char* text;
    };
    for (const Elapsed& c :
         {Elapsed{99, 0, "0.0"}, Elapsed{100, 1, "0.1"}, Elapsed{350, 3, "0.3"},
          Elapsed{6299, 62, "6.2"}, Elapsed{6300, 63, "6.3"}, Elapsed{7000, 63, "6.3"}}) {
        // Elapsed time becomes whole tenths of a second, dropped rather than rounded, up to 63:
        // 350 ms gives 3 and 7000 ms gives 63. text shows the code as seconds.
        EXPECT_EQ(DelayCode::fromElapsed(1000, 1000 + c.ms), c.code) << c.ms;
        EXPECT_EQ(DelayCode::text(c.code), c.text);
    }
    // The clock wraps between two events.
    EXPECT_EQ(DelayCode::fromElapsed(0xFFFFFF00u, 0x000000C8u), 4);
    // From 0xFFFFFF00 to 0xC8 across the wrap is 256 + 200 = 456 ms, hence code 4. Typed seconds
    // also become tenths, with 9.0 held at 63.
    EXPECT_EQ(DelayCode::fromSeconds(3.3), 33);
    EXPECT_EQ(DelayCode::fromSeconds(0.7), 7);
    EXPECT_EQ(DelayCode::fromSeconds(6.3), 63);
    EXPECT_EQ(DelayCode::fromSeconds(9.0), 63);
    struct Step {
        std::uint8_t code;
        double step;
    };
    // The step grows with the code: 0.1 up to 20, 0.5 from 21 to 36, and 1.0 from 37 up.
    for (const Step& s :
         {Step{0, 0.1}, Step{20, 0.1}, Step{21, 0.5}, Step{36, 0.5}, Step{37, 1.0}, Step{63, 1.0}})
        EXPECT_EQ(DelayCode::step(s.code), s.step) << int{s.code};
}

TEST(MacroEditorTest, OpensAMacroWithGapsPackedAndAnyOtherKeyEmpty) {
    MacroEditor editor;
    TKeyRecord gaps = recordFrom("p__r_p");
    MacroRecord::setEvent(gaps, 7, {0xFB, 0});  // above 250: no event
    // open returns the index of the record's mode, 1 for kind 0xA1, and lists only real events, so
    // the rows come from positions 0, 3 and 5.
    EXPECT_EQ(editor.open(macroSlot(gaps)), 1);
    ASSERT_EQ(editor.rowCount(), 3);
    EXPECT_EQ(editor.row(0).code, 0x04);
    EXPECT_EQ(editor.row(1).code, 0x07);
    EXPECT_TRUE(editor.row(1).released());
    EXPECT_EQ(editor.row(2).code, 0x09);
    ASSERT_TRUE(editor.select(2));
    // Selecting past the last row fails and leaves nothing selected.
    EXPECT_FALSE(editor.select(3));
    EXPECT_FALSE(editor.selected());

    TKeySlot cut;
    cut.keyRecord = gaps;
    cut.functionCode = static_cast<std::int32_t>(FunctionCode::Cut);
    // A slot with another function code opens at mode 0 with no rows, even though its record holds
    // events.
    EXPECT_EQ(editor.open(cut), 0);
    EXPECT_EQ(editor.rowCount(), 0);
    // A kind byte of none of the three modes opens on the first.
    TKeyRecord unnamed = recordFrom("pr");
    unnamed.setKind(0x00);
    EXPECT_EQ(editor.open(macroSlot(unnamed)), 0);
}

// The make limit allows at most six presses that no release breaks up. Each row picks its command
// through a member-function pointer.
TEST(MacroEditorTest, MovesAndDeletionsKeepTheMakeLimit) {
    struct Case {
        const char* name;
        std::string_view before;
        std::size_t row;
        MacroEditor::Outcome (MacroEditor::*command)();
        MacroEditor::Outcome outcome;
        std::size_t selectedAfter;
    };
    const Case cases[] = {
        // Six presses, a release, a press: the last press may not join the six.
        {"up refused", "pppppprp", 7, &MacroEditor::moveUp, MacroEditor::Outcome::Refused, 7},
        {"down refused", "pppppprp", 6, &MacroEditor::moveDown, MacroEditor::Outcome::Refused, 6},
        {"down done", "ppprpr", 3, &MacroEditor::moveDown, MacroEditor::Outcome::Done, 4},
        {"up done", "prp", 2, &MacroEditor::moveUp, MacroEditor::Outcome::Done, 1},
        {"first up", "prp", 0, &MacroEditor::moveUp, MacroEditor::Outcome::Nothing, 0},
        {"last down", "prp", 2, &MacroEditor::moveDown, MacroEditor::Outcome::Nothing, 2},
        {"delete refused", "pppprppp", 4, &MacroEditor::remove, MacroEditor::Outcome::Refused, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacroEditor editor;
        const TKeyRecord before = recordFrom(c.before);
        editor.open(macroSlot(before));
        ASSERT_TRUE(editor.select(c.row));
        // In "up refused", moving row 7 above the release would make seven presses in a row. In
        // "down done", row 3, a release, swaps with the press at 4, leaving four presses, and the
        // selection follows to 4.
        EXPECT_EQ((editor.*c.command)(), c.outcome);
        EXPECT_EQ(editor.selected(), c.selectedAfter);
        // A refused or empty move leaves the working record exactly as opened.
        if (c.outcome != MacroEditor::Outcome::Done) {
            EXPECT_EQ(editor.working(), before);
            continue;
        }
        // The two events travel with their flags.
        EXPECT_EQ(editor.row(c.selectedAfter), MacroRecord::event(before, c.row));
        EXPECT_EQ(editor.row(c.row), MacroRecord::event(before, c.selectedAfter));
    }
}

TEST(MacroEditorTest, DeletingPacksTheRestAndKeepsTheKind) {
    MacroEditor editor;
    editor.open(macroSlot(recordFrom("prpr")));
    ASSERT_TRUE(editor.select(1));
    // Removing row 1 of "prpr" packs the rest into press, press, release and clears the selection,
    // so the second remove does nothing.
    EXPECT_EQ(editor.remove(), MacroEditor::Outcome::Done);
    EXPECT_EQ(editor.working(), MacroRecord::compacted(recordFrom("p_pr")));
    EXPECT_EQ(editor.working().kind(), TKeyRecord::KindRepeatWhileHeld);
    EXPECT_FALSE(editor.selected());
    EXPECT_EQ(editor.remove(), MacroEditor::Outcome::Nothing);
}

TEST(MacroEditorTest, ADelayKeepsTheReleaseAndLastMarks) {
    MacroEditor editor;
    TKeyRecord record = recordFrom("prpr");
    // Byte 7 is the flags byte of event 3, since each event takes a code byte and then a flags
    // byte.
    record.bytes[7] |= MacroEvent::LastEventFlag;
    editor.open(macroSlot(record));
    ASSERT_TRUE(editor.select(1));
    editor.setDelay(3.3);
    // 3.3 s is code 33, so 0xA1 leaves 0x80 from the release mark. Below, 0xFF for 63 leaves 0xC0
    // from the release and last marks.
    EXPECT_EQ(editor.row(1).flags, 0xA1);
    ASSERT_TRUE(editor.select(3));
    editor.setDelay(6.3);
    EXPECT_EQ(editor.row(3).flags, 0xFF);
}

// confirm writes the kind it is given into the record it returns. With no edit the gap in "p_r"
// stays. A delay change packs the copy and marks its last event. Deleting every event returns a
// zero record apart from the kind.
TEST(MacroEditorTest, TheKeyTakesTheCopyOnlyWhenConfirmed) {
    const TKeyRecord opened = recordFrom("p_r");
    struct Case {
        const char* name;
        void (*edit)(MacroEditor&);
        TKeyRecord expected;
    };
    TKeyRecord packed = MacroRecord::committed(MacroRecord::compacted(opened));
    packed.setKind(0xA2);
    TKeyRecord unchanged = opened;
    unchanged.setKind(0xA2);
    TKeyRecord empty{};
    empty.setKind(0xA2);
    const Case cases[] = {
        {"no edit keeps the record as it was", [](MacroEditor&) {}, unchanged},
        {"a delay change takes the copy",
         [](MacroEditor& e) {
             e.select(0);
             e.setDelay(0.0);
         },
         packed},
        {"deleting every event clears it",
         [](MacroEditor& e) {
             e.select(0);
             e.remove();
             e.select(0);
             e.remove();
         },
         empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacroEditor editor;
        editor.open(macroSlot(opened));
        c.edit(editor);
        EXPECT_EQ(editor.confirm(0xA2), c.expected);
        EXPECT_FALSE(editor.changed());
    }
}
