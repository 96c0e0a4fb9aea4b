/*
 * Tests the popup menu that a left press on a key panel opens: its seventeen captioned items,
 * where it appears and which items it offers, and what choosing CUT, DEFAULT or LAUNCH does to the
 * keyboard model, the session's modified flag and the panel's caption and tooltip. The KeyMenu
 * fixture builds on the ready window: openFor presses a panel and asserts that the slot is
 * selected and the menu is open, choose then triggers one item and hides the menu, and
 * selectProfile switches profiles beforehand. Keys and items are numbered from 1 in these helpers
 * and turned into 0-based indices into the window's arrays. The last test grabs the menu as an
 * image and counts pixel colours to check how items are drawn.
 */
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <fstream>

#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "window/ElidedLabel.h"

using namespace stormcrest;

namespace {

// Expected item texts in menu order: item n must show Captions[n - 1], and a slot's function code
// picks its caption the same way, so code 7 shows "FIND" and code 2 shows "CUT".
const QStringList Captions = {"MACRO", "CUT",  "COPY",  "PASTE", "UNDO",   "ALL",
                              "FIND",  "NEW",  "PRINT", "SAVE",  "LAUNCH", "LOCK",
                              "UP",    "DOWN", "LEFT",  "RIGHT", "DEFAULT"};

// pixelColor gives an exact QColor, so the colour checks below are exact matches with no
// tolerance.
QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// How many pixels of the area have exactly this colour.
int count(const QImage& image, const QRect& area, const QColor& colour) {
    // QRect's right() and bottom() are inclusive, so the loops cover the whole area; a 3 by 2 rect
    // checks six pixels.
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) found += pixel(image, x, y) == colour;
    return found;
}

}  // namespace

class KeyMenu : public ReadyWindowFixture {
  protected:
    // Item numbers start at 1, so item(17) is pmenu[16], the DEFAULT entry.
    QAction* item(int n) { return window().pmenu[static_cast<std::size_t>(n - 1)]; }
    // A left press on key n's panel selects it and opens the menu.
    void openFor(int key) {
        mouse::press(window().bsSkinPanel[static_cast<std::size_t>(key - 1)]);
        // selectedSlot is 0-based: pressing key 5 must select slot 4.
        ASSERT_EQ(session().selectedSlot(), key - 1);
        ASSERT_TRUE(window().TntPopupMenu1->isVisible());
    }
    void choose(int key, int itemNumber) {
        openFor(key);
        item(itemNumber)->trigger();
        // Triggering an action directly does not go through the menu's own click handling, so the
        // menu is hidden here and the next openFor starts with it closed.
        window().TntPopupMenu1->hide();
    }
    void selectProfile(int number) {
        mouse::press(window().bsSkinButtonProfile[static_cast<std::size_t>(number - 1)]);
    }
    QString caption(int key) {
        return window().TntLabel[static_cast<std::size_t>(key - 1)]->text();
    }
    // What the panel draws: a text too long for it keeps its end, the program's name.
    QString shownCaption(int key) {
        // If the label is not an ElidedLabel the cast gives null and an empty string comes back,
        // so a check on the shown text fails instead of crashing.
        const auto* label = qobject_cast<const window::ElidedLabel*>(
            window().TntLabel[static_cast<std::size_t>(key - 1)]);
        return label != nullptr ? label->shownText() : QString();
    }
    QString hint(int key) {
        return window().bsSkinPanel[static_cast<std::size_t>(key - 1)]->toolTip();
    }
};

// Each action is named pmenu1 to pmenu17, carries its caption from Captions and starts enabled.
TEST_F(KeyMenu, SeventeenItemsFromTheLanguageFile) {
    startReady();
    const auto actions = window().TntPopupMenu1->actions();
    ASSERT_EQ(actions.size(), Captions.size());
    for (int i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString("pmenu%1").arg(i + 1));
        EXPECT_EQ(actions[i]->text(), Captions[i]);
    }
    for (const QAction* action : actions) EXPECT_TRUE(action->isEnabled());
}

TEST_F(KeyMenu, PanelPressOffersDefaultOnlyForKeysElevenToFourteen) {
    core::KeyboardModel stored;
    // Bindings hold four entries per profile for keys 11 to 14, at index (profile - 1) * 4 + key -
    // 11; entry 1 is profile 1's key 12, so its marker sits over standard key 73.
    stored.bindings[1] = 73;
    startReady(stored);
    // Room below the first panel for the whole menu.
    window().move(0, 0);
    struct Case {
        int key;
        bool offersDefault;
        QPoint marker;
    };
    // Key 5 is outside 11 to 14, so its marker goes over its place label Label[4]; key 12 is
    // bound, so its marker goes over standard key 73.
    const Case cases[] = {{5, false, markerOver(window().Label[4])},
                          {12, true, markerOver(standardKey(73))},
                          {1, false, markerOver(window().Label[0])}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        openFor(c.key);
        EXPECT_EQ(item(17)->isVisible(), c.offersDefault);
        EXPECT_EQ(window().Imagekbmark->pos(), c.marker);
        // Just below the panel, unless the screen's edge pushes it up.
        const QWidget* panel = window().bsSkinPanel[static_cast<std::size_t>(c.key - 1)];
        // The menu's expected top-left corner is the panel's local point (2, 21) in screen
        // coordinates.
        const QPoint below = panel->mapToGlobal(QPoint(2, 21));
        EXPECT_EQ(window().TntPopupMenu1->x(), below.x());
        const bool fits =
            window().TntPopupMenu1->geometry().bottom() < window().screen()->geometry().bottom();
        // A menu that would run past the screen's bottom may be moved up, so y is checked only
        // when it fits, or for key 1, which always has room.
        if (fits || c.key == 1) {
            EXPECT_EQ(window().TntPopupMenu1->y(), below.y());
        }
        window().TntPopupMenu1->hide();
    }
    // A right press places the marker but neither selects nor opens.
    mouse::press(window().bsSkinPanel[12], Qt::RightButton);
    EXPECT_TRUE(item(17)->isVisible());
    EXPECT_EQ(session().selectedSlot(), 0);
    EXPECT_FALSE(window().TntPopupMenu1->isVisible());
}

// After forgetProfile no profile is current: the first panel press must take profile 0, clear
// launchPathsFromFile and redraw the captions, so key 2's caption, cleared by hand, comes back as
// "FIND" from function 7.
TEST_F(KeyMenu, FirstPanelPressAfterAStoreLoadTakesTheFirstProfileAndRefreshes) {
    core::KeyboardModel stored;
    stored.assignFunction({0, 1}, 7);
    startReady(stored);
    session().forgetProfile();
    model().launchPathsFromFile = true;
    window().TntLabel[1]->clear();
    openFor(2);
    EXPECT_EQ(session().currentProfile(), 0);
    EXPECT_FALSE(model().launchPathsFromFile);
    EXPECT_EQ(caption(2), "FIND");
    window().TntPopupMenu1->hide();
}

TEST_F(KeyMenu, CutOverAMacroKeepsTheMacrosTail) {
    core::KeyboardModel stored;
    for (std::size_t i = 0; i < 40; ++i)
        stored.slot({0, 2}).keyRecord.bytes[i] = static_cast<std::uint8_t>(0x10 + i);
    stored.slot({0, 2}).keyRecord.setKind(0xA1);
    startReady(stored);
    // Key 3, item 2 (CUT): only the first eight record bytes are replaced, byte 40 gets 0xB0 and
    // the function code becomes 2.
    choose(3, 2);
    const auto& bytes = model().slot({0, 2}).keyRecord.bytes;
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 8);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{0xE0, 0x00, 0x1B, 0x00, 0x1B, 0x80, 0xE0, 0xC0}));
    for (std::size_t i = 8; i < 40; ++i) EXPECT_EQ(bytes[i], 0x10 + i) << "byte " << i;
    EXPECT_EQ(bytes[40], 0xB0);
    EXPECT_EQ(model().slot({0, 2}).functionCode, 2);
    EXPECT_TRUE(session().modified());
    EXPECT_EQ(caption(3), "CUT");
    EXPECT_EQ(hint(3), "CUT");
}

TEST_F(KeyMenu, DefaultOnKeyTwelveOfProfileTwoClearsItsBindingAndRecordOnly) {
    core::KeyboardModel stored;
    stored.setLaunchCodes();
    for (std::size_t e = 0; e < stored.bindings.size(); ++e)
        stored.bindings[e] = static_cast<std::int32_t>(e + 30);
    // Function 4 gives key 12 of profile 2 the caption "PASTE", which the ASSERT below depends on.
    stored.assignFunction({1, 11}, 4);
    stored.slot({1, 11}).launchPath.assign(u"/usr/bin/kept");
    startReady(stored);
    selectProfile(2);
    ASSERT_EQ(caption(12), "PASTE");

    choose(12, 17);

    auto expected = stored.bindings;
    // Profile 2's key 12 is entry (2 - 1) * 4 + 12 - 11 = 5, the only binding DEFAULT may clear.
    expected[5] = 0;
    EXPECT_EQ(model().bindings, expected);
    const core::TKeySlot& slot = model().slot({1, 11});
    // DEFAULT resets the key record to a default TKeyRecord, keeps the name and launch path, sets
    // function code 17 and empties caption and tooltip.
    EXPECT_EQ(slot.keyRecord, core::TKeyRecord{});
    EXPECT_EQ(slot.name.view(), u"PASTE");
    EXPECT_EQ(slot.launchPath.view(), u"/usr/bin/kept");
    EXPECT_EQ(slot.functionCode, 17);
    EXPECT_EQ(caption(12), "");
    EXPECT_EQ(hint(12), "");
}

// Two answers to the program chooser: the executable made here, or an empty path as if cancelled;
// both still make key 4 of profile 2, slot {1, 3}, a LAUNCH key with function code 11.
TEST_F(KeyMenu, LaunchTakesTheChosenProgramOrNoneWhenCancelled) {
    startReady();
    const std::filesystem::path game = temp / "bin" / "game";
    std::filesystem::create_directories(game.parent_path());
    std::ofstream(game) << "#!/bin/sh\n";
    // Makes the file executable by its owner, as a program the chooser offers.
    std::filesystem::permissions(game, std::filesystem::perms::owner_all);
    selectProfile(2);
    struct Case {
        std::filesystem::path answer;
        std::u16string launchPath;
        // The panel names the program beside LAUNCH and hints its whole path.
        QString caption;
        QString hint;
    };
    const Case cases[] = {
        {game, game.u16string(), "LAUNCH game", QString::fromStdString(game.string())},
        {{}, u"", "LAUNCH", "LAUNCH"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.string());
        QString startFolder;
        QStringList filters;
        // A zero-time timer fires only once an event loop runs, here while the chooser is shown,
        // so it reads the folder and filters the chooser was opened with.
        QTimer::singleShot(0, window().programChooser(), [&] {
            startFolder = window().programChooser()->directory().absolutePath();
            filters = window().programChooser()->nameFilters();
        });
        answerFileDialog(window().programChooser(), c.answer);
        choose(4, 11);
        EXPECT_EQ(startFolder, "/usr/bin");
        EXPECT_EQ(filters, QStringList({"Programs (*)", "All files (*)"}));
        const core::TKeySlot& slot = model().slot({1, 3});
        // Bytes 0 and 2 of the record must be 0xA9 whether or not a program was chosen.
        EXPECT_EQ(slot.keyRecord.bytes[0], 0xA9);
        EXPECT_EQ(slot.keyRecord.bytes[2], 0xA9);
        EXPECT_EQ(slot.launchPath.view(), c.launchPath);
        EXPECT_EQ(slot.functionCode, 11);
        EXPECT_EQ(caption(4), c.caption);
        EXPECT_EQ(hint(4), c.hint);
    }
}

TEST_F(KeyMenu, LaunchRefusesAProgramPathLongerThanTheKeyHolds) {
    core::KeyboardModel stored;
    stored.setLaunchCodes();
    stored.assignFunction({1, 3}, 2);
    stored.slot({1, 3}).launchPath.assign(u"/usr/bin/old");
    startReady(stored);
    selectProfile(2);
    // Counted in UTF-16 units, as the key and the launch-path file keep it: a character outside
    // the basic plane takes two.
    const QString pair = QString::fromUtf16(u"\U0001F3AE");
    struct Case {
        const char* name;
        QString path;
        bool taken;
    };
    // The limit is 511 UTF-16 units: "/" plus 510 letters fits, "/" plus 511 is 512 and is
    // refused, and "/" plus 509 letters plus the two-unit pair is also 512 and is refused.
    const Case cases[] = {
        {"at the limit", QStringLiteral("/") + QString(510, QChar(u'a')), true},
        {"one over", QStringLiteral("/") + QString(511, QChar(u'a')), false},
        {"one over with a pair", QStringLiteral("/") + QString(509, QChar(u'a')) + pair, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the stored slot, a CUT key whose launch path is /usr/bin/old, with
        // the view redrawn and the modified flag cleared.
        model().slot({1, 3}) = stored.slot({1, 3});
        window().RefreshView();
        session().changesDealtWith();
        window().setProgramChoice([&c] { return c.path; });
        QString notice;
        // The refusal notice is modal, so this queued timer runs inside its event loop, keeps its
        // text and accepts it; with no dialog open it leaves notice empty, as a taken path
        // expects.
        QTimer::singleShot(0, &window(), [&notice] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            notice = box->text();
            box->accept();
        });

        choose(4, 11);

        const core::TKeySlot& slot = model().slot({1, 3});
        EXPECT_EQ(session().modified(), c.taken);
        EXPECT_EQ(notice.isEmpty(), c.taken);
        if (c.taken) {
            EXPECT_EQ(QString::fromStdU16String(std::u16string(slot.launchPath.view())), c.path);
            EXPECT_EQ(slot.functionCode, 11);
            // The panel names the program; its hint holds the whole path.
            EXPECT_EQ(caption(4), "LAUNCH " + c.path.mid(1));
            // The shown text is elided but must keep its end, the last letters of the program's
            // name.
            EXPECT_TRUE(shownCaption(4).endsWith(QStringLiteral("aaaa"))) << shownCaption(4).size();
            EXPECT_EQ(hint(4), c.path);
        } else {
            EXPECT_EQ(notice,
                      "The program's path is too long for a LAUNCH key. Choose a program "
                      "with a shorter path.");
            // A refused path leaves the slot exactly as stored and the caption and tooltip at
            // "CUT".
            EXPECT_EQ(slot, stored.slot({1, 3}));
            EXPECT_EQ(caption(4), "CUT");
            EXPECT_EQ(hint(4), "CUT");
        }
        // In a taken case no dialog runs an event loop, so the timer is still pending; running it
        // now, with no box open, keeps it from firing during the next case's dialog and writing to
        // a notice that no longer exists.
        QCoreApplication::processEvents();
    }
}

// For every item from 2 to 17, choosing it on key 11 while a pick for that key is under way must
// stop the blink timer, end the pick, hide the marker, clear the highlight and leave entry 0
// unbound.
TEST_F(KeyMenu, AnyItemEndsAPickWithoutStoringIt) {
    startReady();
    // An empty program choice lets item 11, LAUNCH, return without a dialog.
    window().setProgramChoice([] { return QString(); });
    for (int n = 2; n <= 17; ++n) {
        SCOPED_TRACE(n);
        keyButton(11)->click();
        mouse::move(standardKey(40));
        ASSERT_TRUE(window().keyboardView().hoverValid());
        choose(11, n);
        EXPECT_FALSE(window().marktime.isActive());
        EXPECT_FALSE(window().keyboardView().picking());
        EXPECT_FALSE(window().Imagekbmark->isVisible());
        EXPECT_EQ(keyButtonElements(), elementsHighlighting(0));
        EXPECT_EQ(model().bindings[0], 0);
    }
}

TEST_F(KeyMenu, ItemsAreDrawnAsDarkBarsTheSelectedOneRed) {
    startReady();
    QMenu* menu = window().TntPopupMenu1;
    // An item with no text is cleared before the grab so its drawing can be checked, and its
    // caption is put back afterwards.
    item(4)->setText(QString());
    menu->popup(QPoint(0, 0));
    menu->setActiveAction(item(2));
    // Converting to RGB32 makes every pixel opaque, so comparisons with opaque QColors can match
    // exactly.
    const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    menu->hide();
    item(4)->setText("PASTE");

    const QColor dark(27, 27, 27), grey(128, 128, 128), red(255, 0, 0), white(255, 255, 255);
    const QRect selected = menu->actionGeometry(item(2));
    const QRect plain = menu->actionGeometry(item(3));
    const QRect empty = menu->actionGeometry(item(4));
    ASSERT_FALSE(selected.isEmpty());
    // bar drops the item's bottom row, which bottomRow checks on its own as a full-width grey
    // line, so that line is not counted among the text colours.
    const auto bar = [](const QRect& r) { return r.adjusted(0, 0, 0, -1); };
    const auto bottomRow = [](const QRect& r) { return QRect(r.left(), r.bottom(), r.width(), 1); };

    // The selected item shows red by its right edge and white text, and no dark pixels; a plain
    // item shows dark by its edge and grey text, and no red.
    EXPECT_EQ(pixel(image, selected.right() - 1, selected.center().y()), red);
    EXPECT_GT(count(image, bar(selected), white), 0);
    EXPECT_EQ(count(image, bar(selected), dark), 0);
    EXPECT_EQ(count(image, bottomRow(selected), grey), selected.width());

    EXPECT_EQ(pixel(image, plain.right() - 1, plain.center().y()), dark);
    EXPECT_GT(count(image, bar(plain), grey), 0);
    EXPECT_EQ(count(image, bar(plain), red), 0);
    EXPECT_EQ(count(image, bottomRow(plain), grey), plain.width());

    // A textless item is dark over its whole area, the grey bottom line included.
    EXPECT_EQ(count(image, empty, dark), empty.width() * empty.height());
}
