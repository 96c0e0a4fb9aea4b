/*
 * Checks how the macro editor turns synthetic key events into recorded events and pauses, what it
 * drops, how its two columns scroll, and the ways a recording can end. Each test opens the editor
 * on a key through inEditor. It then compares events(), the raw bytes in pairs, with eventRows()
 * and delayRows(), the text shown in the columns. Every pair is one row, so the row counts are
 * half the byte count. The times passed to press and release are fake milliseconds, so every pause
 * is exact.
 */
#include <QWidget>

#include "MacroEditorFixture.h"

using namespace stormcrest;

using MacroRecording = MacroEditorFixture;

TEST_F(MacroRecording, PressAndReleaseOfAGiveTheirEventsAndPauses) {
    startReady();
    inEditor(3, [&] {
        editor().bsSkinButtonRecord->click();
        press(A, 10000, Qt::Key_A);
        release(A, 10350, Qt::Key_A);
        // While recording, a pause shows once the next event comes.
        EXPECT_EQ(delayRows(), QStringList({"0.3"}));
        editor().bsSkinButtonStop->click();
        // The pause of 10350 − 10000 = 350 ms is kept as 3 tenths; once stopped, the final event
        // gets its own 0.0 row.
        EXPECT_EQ(events(), (std::vector<std::uint8_t>{0x04, 0x03, 0x04, 0x80}));
        EXPECT_EQ(eventRows(), QStringList({"A  press", "A  release"}));
        EXPECT_EQ(delayRows(), QStringList({"0.3", "0.0"}));
    });
}

TEST_F(MacroRecording, PausesAreMeasuredBetweenTheKeystrokesOwnTimes) {
    startReady();
    struct Case {
        ulong pauseMs;
        std::uint8_t code;
        QString shown;
    };
    // Each case gives a pause, the code it must record and the text shown. The code is whole
    // tenths, truncated: 99 ms gives 0 and 6299 ms gives 62. The code stops at 63, so 7000 ms is
    // held at 63 and shown as 6.3.
    const Case cases[] = {
        {99, 0, "0.0"}, {100, 1, "0.1"}, {6299, 62, "6.2"}, {6300, 63, "6.3"}, {7000, 63, "6.3"}};
    inEditor(1, [&] {
        // All cases share one editor. The exact match on events() in each round holds only because
        // every RECORD starts from an empty list.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pauseMs);
            editor().bsSkinButtonRecord->click();
            press(LeftCtrl, 500);
            release(LeftCtrl, 500 + c.pauseMs);
            editor().bsSkinButtonStop->click();
            EXPECT_EQ(events(), (std::vector<std::uint8_t>{0xE0, c.code, 0xE0, 0x80}));
            EXPECT_EQ(delayRows().value(0), c.shown);
            EXPECT_EQ(eventRows(), QStringList({"Ctrl  press", "Ctrl  release"}));
        }
    });
}

TEST_F(MacroRecording, WhatIsDropped) {
    startReady();
    struct Case {
        const char* name;
        std::function<void(MacroRecording&)> keys;
        std::vector<std::uint8_t> events;
    };
    const Case cases[] = {
        {"auto-repeats of a held key",
         [](MacroRecording& t) {
             t.press(A, 0);
             // The auto-repeats from 500 to 980 ms leave no trace. The press keeps the full 1200
             // ms pause up to the real release, recorded as 12 (0x0C).
             for (ulong at = 500; at < 1000; at += 30) {
                 t.key(QEvent::KeyRelease, A, at, 0, true);
                 t.key(QEvent::KeyPress, A, at, 0, true);
             }
             t.release(A, 1200);
         },
         {0x04, 0x0C, 0x04, 0x80}},
        {"a key without a usage and a key no macro holds",
         [](MacroRecording& t) {
             t.press(123, 0);  // volume up
             t.press(191, 0);  // F13
             // Only this press survives, so the record is a single pair.
             t.press(A, 0);
         },
         {0x04, 0x00}},
        // A held before RECORD; its code stands in X's flags byte as a pause of 0.4 s.
        {"the release of a key not held since RECORD",
         [](MacroRecording& t) {
             t.press(X, 0);
             t.press(C, 400);
             t.release(A, 500);
             t.release(C, 600);
         },
         {0x1B, 0x04, 0x06, 0x02, 0x06, 0x80}},
        {"an eleventh key held",
         [](MacroRecording& t) {
             // Ten keys fill the held set. A, the eleventh, is dropped both on its press and on
             // its release. The record is the ten presses plus Q's release: eleven pairs, 22
             // bytes.
             const quint32 keys[] = {Q, W, E, R, T, Y, U, I, O, P, A};
             for (quint32 k : keys) t.press(k, 0);
             t.release(A, 0);
             t.release(Q, 0);
         },
         {0x14, 0,    0x1A, 0,    0x08, 0,    0x15, 0,    0x17, 0,    0x1C,
          0,    0x18, 0,    0x0C, 0,    0x12, 0,    0x13, 0,    0x14, 0x80}},
    };
    inEditor(1, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            editor().bsSkinButtonRecord->click();
            c.keys(*this);
            editor().bsSkinButtonStop->click();
            EXPECT_EQ(events(), c.events);
            EXPECT_EQ(eventRows().size(), static_cast<int>(c.events.size() / 2));
            EXPECT_EQ(delayRows().size(), eventRows().size());
        }
    });
}

TEST_F(MacroRecording, TheTwentiethEventIsTheLastAndTheColumnsScrollToIt) {
    startReady();
    inEditor(2, [&] {
        editor().bsSkinButtonRecord->click();
        // Eleven keys pressed and released 100 ms apart make 22 events. Only the first 20 are
        // kept, so A never shows and the last row is P's release.
        const quint32 keys[] = {Q, W, E, R, T, Y, U, I, O, P, A};
        ulong at = 0;
        for (quint32 k : keys) {
            press(k, at += 100);
            release(k, at += 100);
        }
        // While recording the newest row is in sight.
        EXPECT_EQ(editor().Label3->firstRow(), 12);
        // The scroll bar appears only after the recording stops; while recording, the column
        // follows the newest row by itself.
        EXPECT_FALSE(editor().bsSkinScrollBar1->isVisible());
        editor().bsSkinButtonStop->click();
        ASSERT_EQ(eventRows().size(), 20);
        EXPECT_EQ(eventRows().last(), "P  release");
        EXPECT_EQ(delayRows().size(), 20);
        EXPECT_EQ(delayRows().first(), "0.1");
        EXPECT_EQ(delayRows().last(), "0.0");
        EXPECT_TRUE(editor().bsSkinScrollBar1->isVisible());
        // The same 12 the column showed as its first row while recording.
        EXPECT_EQ(editor().bsSkinScrollBar1->maximum(), 12);
        editor().bsSkinScrollBar1->setValue(0);
        EXPECT_EQ(editor().Label3->firstRow(), 0);
        EXPECT_EQ(editor().Label4->firstRow(), 0);
        // A press on the second visible row of a scrolled column selects the row shown there.
        editor().bsSkinScrollBar1->setValue(5);
        // With row 5 at the top, the second visible row is row 6.
        clickRow(6);
        EXPECT_EQ(editor().editor().selected(), 6u);
    });
}

TEST_F(MacroRecording, StopCloseAndDeactivationEndARecordingAlike) {
    startReady();
    struct Case {
        const char* name;
        std::function<void(MacroRecording&)> end;
    };
    // A plain window that takes the activation away from the editor. It is hidden after each case,
    // so the next case starts with the editor active.
    QWidget elsewhere;
    const Case cases[] = {
        {"STOP", [](MacroRecording& t) { t.editor().bsSkinButtonStop->click(); }},
        {"another window active",
         [&](MacroRecording&) {
             elsewhere.show();
             QApplication::setActiveWindow(&elsewhere);
         }},
        {"closing", [](MacroRecording& t) { t.editor().close(); }},
    };
    // Each case opens the editor anew, so the checks before the end are repeated for every way of
    // ending.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inEditor(4, [&] {
            QApplication::setActiveWindow(&editor());
            editor().bsSkinButtonRecord->click();
            ASSERT_TRUE(editor().editor().recording());
            EXPECT_FALSE(editor().bsSkinButtonOK->isEnabled());
            EXPECT_FALSE(editor().bsSkinButtonRecord->isEnabled());
            EXPECT_FALSE(editor().Label3->isEnabled());
            EXPECT_TRUE(editor().bsSkinButtonStop->isEnabled());
            EXPECT_EQ(editor().TntLabel2->palette().color(QPalette::WindowText),
                      QColor(0x2D, 0x2D, 0x2D));
            // The offscreen platform, as Wayland, refuses to hand over the keyboard.
            EXPECT_FALSE(editor().keyboardGrabbed());
            EXPECT_TRUE(editor().GrabNotice->isVisibleTo(&editor()));
            press(S, 0);
            // S is still held when the recording ends. Whichever way it ends, the result is just
            // the S press with one 0.0 pause row.
            c.end(*this);
            EXPECT_FALSE(editor().editor().recording());
            EXPECT_EQ(delayRows(), QStringList({"0.0"}));
            EXPECT_TRUE(editor().bsSkinButtonOK->isEnabled());
            EXPECT_TRUE(editor().bsSkinButtonRecord->isEnabled());
            EXPECT_TRUE(editor().bsSkinSpinEdit1->isEnabled());
            EXPECT_EQ(editor().TntLabel2->palette().color(QPalette::WindowText), QColor(Qt::white));
            EXPECT_FALSE(editor().GrabNotice->isVisibleTo(&editor()));
            // Keystrokes reach the controls again and are no longer recorded.
            press(D, 100);
            EXPECT_EQ(events(), (std::vector<std::uint8_t>{0x16, 0x00}));
        });
        elsewhere.hide();
    }
}

TEST_F(MacroRecording, DesktopShortcutKeysAreRecordedNotActedOn) {
    startReady();
    inEditor(5, [&] {
        editor().bsSkinButtonRecord->click();
        // Alt+Tab, Super and Print Screen; Tab and Escape would move the focus or close the
        // window if anything but the recorder saw them.
        key(QEvent::KeyPress, LeftAlt, 0, Qt::Key_Alt);
        key(QEvent::KeyPress, Tab, 100, Qt::Key_Tab, false, Qt::AltModifier);
        key(QEvent::KeyRelease, Tab, 200, Qt::Key_Tab, false, Qt::AltModifier);
        key(QEvent::KeyRelease, LeftAlt, 300, Qt::Key_Alt);
        key(QEvent::KeyPress, LeftSuper, 400, Qt::Key_Super_L);
        key(QEvent::KeyRelease, LeftSuper, 500, Qt::Key_Super_L);
        key(QEvent::KeyPress, Print, 600, Qt::Key_Print);
        key(QEvent::KeyRelease, Print, 700, Qt::Key_Print);
        key(QEvent::KeyPress, 9, 800, Qt::Key_Escape);
        key(QEvent::KeyRelease, 9, 900, Qt::Key_Escape);
        // Still visible, so the recorded Escape did not close the editor.
        EXPECT_TRUE(editor().isVisible());
        editor().bsSkinButtonStop->click();
        EXPECT_EQ(eventRows(),
                  QStringList({"Alt  press", "Tab  press", "Tab  release", "Alt  release",
                               "Meta  press", "Meta  release", "Print  press", "Print  release",
                               "Esc  press", "Esc  release"}));
    });
}

TEST_F(MacroRecording, LetterNamesFollowTheLayout) {
    startReady();
    inEditor(1, [&] {
        editor().bsSkinButtonRecord->click();
        // The key right of T types Z on a German layout; shifted, the 1 key types "!".
        press(Y, 0, Qt::Key_Z);
        release(Y, 100, Qt::Key_Z);
        key(QEvent::KeyPress, LeftShift, 200, Qt::Key_Shift);
        key(QEvent::KeyPress, 10, 300, Qt::Key_Exclam, false, Qt::ShiftModifier);
        editor().bsSkinButtonStop->click();
        // The shifted 1 is shown as 1, not by the Key_Exclam it was sent with, and Shift is
        // recorded as a press of its own.
        EXPECT_EQ(eventRows(), QStringList({"Z  press", "Z  release", "Shift  press", "1  press"}));
    });
}
