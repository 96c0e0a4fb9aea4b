/*
 * Tests for the macro key editor, each driven through the MacroEditorFixture. A test seeds one key
 * slot, opens the editor on that key through the key menu with inEditor, and acts inside the steps
 * callback. Those steps run on a zero-delay timer while the dialog is modal. After the dialog
 * closes, the test reads the slot back from the model. In the event bytes shown here, each event
 * is a pair: the key code (0x04 shows as A, 0x05 as B, 0x16 as S), then a byte whose 0x80 bit
 * marks a release and whose low bits count tenths of a second of pause. File tests write into
 * documents() and delete what they made.
 */
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <filesystem>

#include "MacroEditorFixture.h"
#include "RecordingDesktopOpener.h"
#include "suite/ConfigurationFiles.h"

using namespace stormcrest;

namespace {

// Six presses, a release, a press: at the make limit.
const std::vector<std::uint8_t> SixPressesReleasePress = {0x04, 0, 0x05, 0, 0x06, 0,    0x07, 0,
                                                          0x08, 0, 0x09, 0, 0x09, 0x80, 0x0A, 0};
// A press, its release 0.5 s later, another press; the release is not the last event.
const std::vector<std::uint8_t> PressReleasePress = {0x04, 0x05, 0x04, 0x80, 0x05, 0x40};

}  // namespace

// Seeds a single key and reads it back; slot indices are 0-based, while inEditor takes the 1-based
// key number.
class MacroEditing : public MacroEditorFixture {
  protected:
    // The key number for inEditor is slot + 1, because inEditor presses bsSkinPanel[key - 1]:
    // startWithKey(2, …) pairs with inEditor(3, …).
    void startWithKey(std::size_t slot, const core::TKeySlot& key) {
        core::KeyboardModel stored;
        stored.slot({0, slot}) = key;
        startReady(stored);
        // Refreshes the view so that labels and panels reflect the seeded model before any menu is
        // opened.
        window().RefreshView();
    }
    // Returns a reference into the live model, so a read after the editor closes sees what OK
    // wrote.
    const core::TKeySlot& slot(std::size_t s) { return model().slot({0, s}); }
};

// Checks that the Macro item is enabled, then compares how an enabled item and a disabled item are
// drawn in the popup.
TEST_F(MacroEditing, MacroIsOfferedAndADisabledItemIsDrawnDimmed) {
    startReady();
    QAction* macro = window().pmenu[0];
    EXPECT_TRUE(macro->isEnabled());
    // Item 2 is disabled only for the grab and is enabled again at once, so the menu stays as it
    // was for the rest of the fixture.
    window().pmenu[2]->setEnabled(false);
    QMenu* menu = window().TntPopupMenu1;
    menu->popup(QPoint(0, 0));
    // The menu is grabbed while it is popped up, then converted to RGB32 so that qGray reads each
    // pixel the same way.
    const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    menu->hide();
    window().pmenu[2]->setEnabled(true);
    // The enabled item's caption is grey; the disabled one's is darker than any grey of it.
    const auto brightest = [&](const QRect& area) {
        int most = 0;
        for (int y = area.top(); y < area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, qGray(image.pixel(x, y)));
        return most;
    };
    // The brightest pixel in item 1's row is exactly grey 128; in the disabled row it stays below
    // 80.
    EXPECT_EQ(brightest(menu->actionGeometry(window().pmenu[1])), 128);
    EXPECT_LT(brightest(menu->actionGeometry(window().pmenu[2])), 80);
}

// Kind byte 0xA2 must set the repeat choice to 2 on opening, even though the choice was 0
// beforehand. The third pair, 0x05 0x40, is the last event and shows a 0.0 pause.
TEST_F(MacroEditing, OpensAMacroKeyWithItsEventsAndRepeatChoice) {
    startWithKey(2, macroKey(PressReleasePress, 0xA2));
    repeat().setChoice(0);
    inEditor(3, [&] {
        EXPECT_EQ(eventRows(), QStringList({"A  press", "A  release", "B  press"}));
        EXPECT_EQ(delayRows(), QStringList({"0.5", "0.0", "0.0"}));
        EXPECT_EQ(repeat().choice(), 2);
        EXPECT_EQ(editor().bsSkinButtonRepeat->skinElement(), "buttonrepeat");
        EXPECT_EQ(editor().Image1->picture(), "key3");
        // At the main window's third profile button.
        const QPoint button = window().bsSkinButtonProfile[2]->pos();
        // The editor opens with its origin at the window position plus the third profile button's
        // offset.
        EXPECT_EQ(editor().pos(), window().pos() + button);
        EXPECT_FALSE(editor().bsSkinScrollBar1->isVisible());
    });
}

// Twelve bytes make six pairs, and pairs 1, 2 and 4 are all zero. The editor drops those pairs, so
// row 2 is the B release held in bytes 10 and 11.
TEST_F(MacroEditing, AMacroWithGapsOpensPackedSoThatRowsAreItsEvents) {
    std::vector<std::uint8_t> gaps(12, 0);
    gaps[0] = 0x04;  // A press
    gaps[6] = 0x05;  // B press, after two empty positions
    gaps[10] = 0x05;
    gaps[11] = 0x80;
    startWithKey(0, macroKey(gaps, 0xA0));
    inEditor(1, [&] {
        ASSERT_EQ(eventRows(), QStringList({"A  press", "B  press", "B  release"}));
        clickRow(2);
        editor().bsSkinSpinEdit1->setValue(1.0);
        editor().bsSkinButtonInsertDelay->click();
        // After a 1.0 s insert on the release, its second byte is 0x80 | 10 = 0x8A. events()
        // returns only 2 × 3 rows of bytes.
        EXPECT_EQ(events(), (std::vector<std::uint8_t>{0x04, 0, 0x05, 0, 0x05, 0x8A}));
        EXPECT_EQ(delayRows().value(2), "1.0");
    });
}

// Slot 4 holds function 2, labelled CUT. Recording into it and closing without OK must leave it
// untouched.
TEST_F(MacroEditing, AnyOtherKeyOpensEmptyAndStaysAsItWasWithoutOk) {
    core::KeyboardModel stored;
    stored.assignFunction({0, 4}, 2);
    startReady(stored);
    window().RefreshView();
    const core::TKeySlot before = slot(4);
    repeat().setChoice(2);
    EXPECT_FALSE(inEditor(5, [&] {
        EXPECT_TRUE(eventRows().isEmpty());
        EXPECT_TRUE(delayRows().isEmpty());
        // For a key that is not a macro, the repeat choice is reset to 0 even though it was 2
        // before opening.
        EXPECT_EQ(repeat().choice(), 0);
        EXPECT_EQ(editor().bsSkinButtonRepeat->skinElement(), "buttonRep");
        editor().bsSkinButtonRecord->click();
        press(A, 0);
        editor().bsSkinButtonStop->click();
    }));
    EXPECT_EQ(slot(4), before);
    EXPECT_EQ(window().TntLabel[4]->text(), "CUT");
}

// Rows 0–5 are presses, row 6 is a release (0x09, 0x80), and row 7 is a press. Swapping rows 6 and
// 7 in either direction would put seven presses before any release, so the editor refuses.
TEST_F(MacroEditing, ARefusedMoveChangesNothingBothWays) {
    startWithKey(0, macroKey(SixPressesReleasePress, 0xA0));
    struct Case {
        const char* name;
        int row;
        // A member pointer to the button, so that one loop drives both UP and DOWN.
        window::SkinButton* TForm2Macro::*button;
    };
    const Case cases[] = {{"the last press up", 7, &TForm2Macro::bsSkinButtonUP},
                          {"the release down", 6, &TForm2Macro::bsSkinButtonDOWN}};
    inEditor(1, [&] {
        const QStringList rows = eventRows();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            noticeText.clear();
            clickRow(c.row);
            // The notice is modal, so its answer must be queued before the click that opens it.
            answerMakeLimitNotice();
            (editor().*c.button)->click();
            EXPECT_EQ(noticeText, "the \"make\" is too much.");
            EXPECT_EQ(noticeCaption, "");
            EXPECT_EQ(events(), SixPressesReleasePress);
            EXPECT_EQ(eventRows(), rows);
            EXPECT_EQ(editor().editor().selected(), static_cast<std::size_t>(c.row));
        }
        // Within the limit the event moves with its pause and stays selected.
        clickRow(6);
        editor().bsSkinButtonUP->click();
        EXPECT_EQ(eventRows().value(5), "F  release");
        EXPECT_EQ(editor().editor().selected(), 5u);
    });
}

// A single event is deleted, then OK is pressed. The slot keeps an all-zero record whose kind
// comes from the repeat choice.
TEST_F(MacroEditing, DeletingTheOnlyEventEmptiesTheColumnsAndOkClearsTheKey) {
    startWithKey(0, macroKey({0x04, 0x43}, 0xA0));
    repeat().setChoice(1);
    EXPECT_TRUE(inEditor(1, [&] {
        // Set again inside the editor because opening reloads the choice from kind 0xA0, which
        // overwrites the earlier setChoice(1).
        repeat().setChoice(1);
        clickRow(0);
        editor().bsSkinButtonDEL->click();
        EXPECT_TRUE(eventRows().isEmpty());
        EXPECT_TRUE(delayRows().isEmpty());
        editor().bsSkinButtonOK->click();
    }));
    core::TKeyRecord expected{};
    expected.setKind(0xA1);
    EXPECT_EQ(slot(0).keyRecord, expected);
    EXPECT_EQ(slot(0).name.view(), u"MACRO");
    EXPECT_EQ(window().TntLabel[0]->text(), "MACRO");
}

// The rows' pauses are 0x05 → 0.5 s, 0x9E → release plus 30 tenths (3.0 s) and 0x32 → 5.0 s. The
// spin step grows with the value: 0.1, then 0.5, then 1.0.
TEST_F(MacroEditing, ARowsPauseIsTypedWithItsSteps) {
    startWithKey(0, macroKey({0x04, 0x05, 0x04, 0x9E, 0x05, 0x32, 0x05, 0x80}, 0xA0));
    struct Case {
        int row;
        double shown;
        double step;
    };
    inEditor(1, [&] {
        for (const Case& c : {Case{0, 0.5, 0.1}, Case{1, 3.0, 0.5}, Case{2, 5.0, 1.0}}) {
            SCOPED_TRACE(c.row);
            clickRow(c.row);
            EXPECT_DOUBLE_EQ(editor().bsSkinSpinEdit1->value(), c.shown);
            EXPECT_DOUBLE_EQ(editor().bsSkinSpinEdit1->singleStep(), c.step);
            // A selected row turns TntLabel2 red; with nothing selected it is white.
            EXPECT_EQ(editor().TntLabel2->palette().color(QPalette::WindowText), QColor(Qt::red));
            EXPECT_EQ(editor().Label3->rows().size(), 4);
        }
        // The release that is not the last event, to 3.3 s.
        clickRow(1);
        editor().bsSkinSpinEdit1->setValue(3.3);
        editor().bsSkinButtonInsertDelay->click();
        // 3.3 s becomes 33 tenths (0x21) with the release bit kept: 0x80 | 0x21 = 0xA1.
        EXPECT_EQ(events()[3], 0xA1);
        EXPECT_EQ(delayRows().value(1), "3.3");
        // Below the last row: nothing selected.
        clickRow(6);
        EXPECT_FALSE(editor().editor().selected());
        EXPECT_EQ(editor().TntLabel2->palette().color(QPalette::WindowText), QColor(Qt::white));
    });
}

// OK with no edits keeps the event bytes, sets the kind to 0xA2 from repeat choice 2, resets the
// name to MACRO and marks the session modified.
TEST_F(MacroEditing, OkWithoutEditsKeepsTheEventsAndWritesTheModeAndName) {
    core::TKeySlot key = macroKey(PressReleasePress, 0xA0);
    key.name.assign(u"renamed");
    startWithKey(0, key);
    EXPECT_TRUE(inEditor(1, [&] {
        repeat().setChoice(2);
        editor().bsSkinButtonOK->click();
    }));
    core::TKeyRecord expected = key.keyRecord;
    expected.setKind(0xA2);
    EXPECT_EQ(slot(0).keyRecord, expected);
    EXPECT_EQ(slot(0).name.view(), u"MACRO");
    EXPECT_EQ(slot(0).functionCode, 1);
    EXPECT_TRUE(session().modified());
}

// SAVE and LOAD touch only the editor's working copy; the slot changes only on OK.
TEST_F(MacroEditing, SaveAndLoadWorkOnTheCopyOnly) {
    startWithKey(0, macroKey(PressReleasePress, 0xA1));
    const core::TKeySlot before = slot(0);
    const std::filesystem::path file = documents() / "two keys.T1M";
    QString saveFolder;
    QStringList filters;
    EXPECT_FALSE(inEditor(1, [&] {
        editor().bsSkinButtonRecord->click();
        press(A, 0, Qt::Key_A);
        press(S, 200, Qt::Key_S);
        release(S, 300, Qt::Key_S);
        editor().bsSkinButtonStop->click();
        // Queued before the click so that it runs inside the dialog's modal loop, while the
        // directory and filters can still be read.
        QTimer::singleShot(0, [&] {
            saveFolder = editor().TntSaveDialog1()->directory().absolutePath();
            filters = editor().TntSaveDialog1()->nameFilters();
        });
        // The path is given without a suffix, and the file is expected as "two keys.T1M".
        answerMacroFile(editor().TntSaveDialog1(), documents() / "two keys");
        editor().bsSkinButtonSave->click();
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(std::filesystem::file_size(file), 1952u);
        // Something else, then the file back.
        clickRow(0);
        editor().bsSkinButtonDEL->click();
        answerMacroFile(editor().TntOpenDialog1(), file);
        editor().bsSkinButtonLoad->click();
        EXPECT_EQ(eventRows(), QStringList({"A  press", "S  press", "S  release"}));
        EXPECT_EQ(delayRows(), QStringList({"0.2", "0.1", "0.0"}));
        // Saved right after recording: the file names no mode and the choice stays.
        EXPECT_EQ(repeat().choice(), 1);
    }));
    // The user's documents folder first, as for profile files.
    const QString userDocuments =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(saveFolder, QFileInfo(userDocuments).isDir() ? userDocuments : QDir::homePath());
    EXPECT_EQ(filters, QStringList({"Zn Halberd Macro-Key Configuration (*.T1M *.t1m)"}));
    EXPECT_EQ(slot(0), before);
    const auto saved = suite::ConfigurationFiles::readMacro(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name.view(), u"MACRO");
    const std::vector<std::uint8_t> bytes(saved->record.bytes.begin(),
                                          saved->record.bytes.begin() + 8);
    // A at 0 ms, S at 200 ms, S up at 300 ms gives pauses of 2 and 1 tenths; the final release's
    // byte is 0xC0.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x04, 0x02, 0x16, 0x01, 0x16, 0xC0, 0, 0}));
    EXPECT_EQ(saved->record.kind(), 0);

    // The next LOAD opens in the folder last used, and finds a file by the lower-case suffix.
    const std::filesystem::path lower = documents() / "copy.t1m";
    // A copy with a lower-case suffix shows that the filter matches both spellings.
    std::filesystem::copy_file(file, lower);
    QStringList shown;
    QString loadFolder;
    EXPECT_TRUE(inEditor(1, [&] {
        answerMacroFile(editor().TntOpenDialog1(), lower);
        QTimer::singleShot(0, [&] {
            loadFolder = editor().TntOpenDialog1()->directory().absolutePath();
            // Turns "…(*.T1M *.t1m)" into the two patterns: text after "(", minus the final ")",
            // split on spaces.
            shown = editor().TntOpenDialog1()->directory().entryList(editor()
                                                                         .TntOpenDialog1()
                                                                         ->nameFilters()
                                                                         .constFirst()
                                                                         .section('(', 1)
                                                                         .chopped(1)
                                                                         .split(' '),
                                                                     QDir::Files);
        });
        editor().bsSkinButtonLoad->click();
        EXPECT_EQ(eventRows().size(), 3);
        editor().bsSkinButtonOK->click();
    }));
    EXPECT_EQ(loadFolder, QString::fromStdString(documents().string()));
    EXPECT_EQ(shown, QStringList({"copy.t1m", "two keys.T1M"}));
    // OK stores the loaded events and writes kind 0xA1 from the repeat choice, not the file's kind
    // 0.
    EXPECT_EQ(slot(0).keyRecord.bytes[2], 0x16);
    EXPECT_EQ(slot(0).keyRecord.kind(), 0xA1);

    // SAVE cancelled: neither a file nor a change to the key.
    std::filesystem::remove(file);
    std::filesystem::remove(lower);
    const core::TKeySlot loaded = slot(0);
    inEditor(1, [&] {
        editor().bsSkinButtonRecord->click();
        press(A, 0);
        editor().bsSkinButtonStop->click();
        // An empty path makes answerMacroFile reject the dialog.
        answerMacroFile(editor().TntSaveDialog1(), {});
        editor().bsSkinButtonSave->click();
    });
    EXPECT_FALSE(std::filesystem::exists(file));
    // No file at all should remain in documents after the cancelled save.
    for (const auto& entry : std::filesystem::directory_iterator(documents()))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    EXPECT_EQ(slot(0), loaded);
}

// The editor's help button and the main window's info button must open the same guide.
TEST_F(MacroEditing, HelpOpensTheGuideAsTheMainWindowDoes) {
    startReady();
    platform::test::RecordingDesktopOpener opener;
    window().setDesktopOpener(opener);
    inEditor(1, [&] { editor().bsSkinButton4->click(); });
    window().bsSkinButtonInfo->click();
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[0], opener.opened[1]);
    EXPECT_NE(opener.opened[0].find("help/UserInterfaceSetupGuide.html"), std::string::npos);
}

// Dragging from a point on the body moves the editor by the same (20, 10) offset.
TEST_F(MacroEditing, DraggedByItsBody) {
    startReady();
    inEditor(1, [&] {
        const QPoint start = editor().pos();
        mouse::press(&editor(), Qt::LeftButton, {250, 370});
        mouse::move(&editor(), {270, 380}, Qt::LeftButton);
        mouse::release(&editor(), Qt::LeftButton, {270, 380});
        EXPECT_EQ(editor().pos(), start + QPoint(20, 10));
    });
}
