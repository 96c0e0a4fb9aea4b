/*
 * Drives the macro editor through whole user flows on top of MacroEditorFixture. In the first test
 * a recorded Ctrl+A macro is uploaded to an emulated keyboard and then read back by a restarted
 * program. In the second a macro saved to a file is checked against what the stormctl tool prints
 * for it. record() is the shared recording step and must run inside an open editor, so both tests
 * call it from inEditor's callback.
 */
#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "MacroEditorFixture.h"
#include "RunningEmulator.h"

using namespace stormcrest;

// A macro as a user makes it: recorded in the editor, then sent to the keyboard or saved.
class MacroFlow : public MacroEditorFixture {
  public:
    // Timestamps are fake milliseconds: Ctrl down at 1000, A at 1350 and 1500, Ctrl up at 2600.
    // Each event's pause is the gap to the next one, so 350, 150 and 1100 ms become 0.3, 0.1 and
    // 1.1 s, and the last event gets 0.0, which is what the show output below expects.
    void record() {
        editor().bsSkinButtonRecord->click();
        press(LeftCtrl, 1000);
        press(A, 1350, Qt::Key_A);
        release(A, 1500, Qt::Key_A);
        release(LeftCtrl, 2600);
        editor().bsSkinButtonStop->click();
    }
};

TEST_F(MacroFlow, ARecordedMacroComesBackFromTheKeyboardInAFreshProgram) {
    // Stays alive to the end of the test, so the restarted program meets the same emulated
    // keyboard that holds the upload.
    testsupport::RunningEmulator device("macro-flow");
    ASSERT_EQ(suite::ConfigurationFiles::saveStore({}, stormcrest::core::StoreChange::ReadBack),
              suite::ConfigurationFiles::Outcome::Done);
    setApFlag(0);
    start();
    ASSERT_TRUE(settleReady());
    EXPECT_TRUE(inEditor(2, [&] {
        record();
        repeat().setChoice(2);
        editor().bsSkinButtonOK->click();
    }));
    const core::TKeySlot recorded = model().slot({0, 1});
    // Only the first eight bytes are pinned here; the comparison after the restart covers the
    // whole record.
    const std::vector<std::uint8_t> head(recorded.keyRecord.bytes.begin(),
                                         recorded.keyRecord.bytes.begin() + 8);
    ASSERT_EQ(head, (std::vector<std::uint8_t>{0xE0, 0x03, 0x04, 0x01, 0x04, 0x8B, 0xE0, 0xC0}));
    window().bsSkinButtonSetData->click();
    ASSERT_TRUE(settleReady());

    // With the store file removed, the restarted program has nowhere but the keyboard to get slot
    // 1 from.
    stop();
    std::filesystem::remove(storeFile());
    setApFlag(1);
    start();
    ASSERT_TRUE(settleReady(20000));
    ASSERT_EQ(transfer().readBackFlag(), 0);
    EXPECT_EQ(model().slot({0, 1}).keyRecord, recorded.keyRecord);
    EXPECT_EQ(model().slot({0, 1}).keyRecord.kind(), 0xA2);
    EXPECT_EQ(model().slot({0, 1}).functionCode, 1);
}

TEST_F(MacroFlow, StormctlListsASavedMacroEventForEvent) {
    startReady();
    const std::filesystem::path file = documents() / "ctrl a.T1M";
    inEditor(1, [&] {
        record();
        answerMacroFile(editor().TntSaveDialog1(), file);
        editor().bsSkinButtonSave->click();
    });
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto shown =
        testsupport::runToEnd(STORMCTL_BINARY, {"show", file.string()}, temp / "app");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("      Left Ctrl press, 0.3 s\n"
                             "      A press, 0.1 s\n"
                             "      A release, 1.1 s\n"
                             "      Left Ctrl release, 0.0 s, last\n"),
              std::string::npos)
        << shown.out;
    const auto dumped =
        testsupport::runToEnd(STORMCTL_BINARY, {"dump", file.string()}, temp / "app");
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    const auto events = nlohmann::json::parse(dumped.out)["macro"]["record"]["events"];
    ASSERT_EQ(events.size(), 4u);
    // These line up one-for-one with the show lines above: pauses of 3, 1, 11 and 0 tenths, the
    // last two events are releases, and only the fourth is marked last.
    const int usages[] = {0xE0, 0x04, 0x04, 0xE0};
    const int delays[] = {3, 1, 11, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i]["usage"], usages[i]);
        EXPECT_EQ(events[i]["delay"], delays[i]);
        EXPECT_EQ(events[i]["release"], i >= 2);
        EXPECT_EQ(events[i]["last"], i == 3);
    }
}
