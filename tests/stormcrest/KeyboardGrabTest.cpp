/*
 * Checks from a second raw XCB connection whether recording in the macro editor holds the keyboard
 * against other X clients: another client can grab it before RECORD, cannot during recording, and
 * can again after STOP, after closing the editor, or once another window becomes active. The
 * fixture skips every test unless Qt runs on the xcb platform. A second test saves screenshots of
 * the editor and the repeat dialog with the external import command, only when STORMCREST_SHOTS
 * names a folder.
 */
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <cstdlib>
#include <memory>

#include "MacroEditorFixture.h"

using namespace stormcrest;

namespace {

// Another client of the X server, as a desktop's shortcut handler is: whether it could take
// the keyboard now. It gives the keyboard back at once.
bool anotherClientCanGrab() {
    // A new connection is a client of its own, so its grab competes with the program's; SUCCESS
    // means no other client holds the keyboard.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto cookie = xcb_grab_keyboard(connection, 0, screen->root, XCB_CURRENT_TIME,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // XCB allocates the reply with malloc, so it is released with std::free; a null reply counts
    // as not grabbed.
    std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> reply(
        xcb_grab_keyboard_reply(connection, cookie, nullptr), &std::free);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    // Releasing and flushing at once keeps the probe itself from holding the keyboard against the
    // program.
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    xcb_disconnect(connection);
    return grabbed;
}

// The requests the program has queued reach the server.
void flush() {
    // The program's pending work runs first; sync then makes a round trip so the server has
    // handled its requests before the next probe.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QGuiApplication::sync();
}

}  // namespace

class KeyboardGrab : public MacroEditorFixture {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server: Xvfb is not on PATH";
    }
};

TEST_F(KeyboardGrab, RecordingHoldsTheKeyboardFromOtherClientsUntilItEnds) {
    startReady();
    QWidget elsewhere;
    struct Case {
        const char* name;
        std::function<void(KeyboardGrab&)> end;
    };
    // Three ways a recording ends: STOP, closing the editor, or another window becoming active.
    const Case cases[] = {
        {"STOP", [](KeyboardGrab& t) { t.editor().bsSkinButtonStop->click(); }},
        {"closing", [](KeyboardGrab& t) { t.editor().close(); }},
        {"another window active",
         [&](KeyboardGrab&) {
             elsewhere.show();
             QApplication::setActiveWindow(&elsewhere);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inEditor(1, [&] {
            ASSERT_TRUE(settle([&] { return editor().isActiveWindow(); }));
            ASSERT_TRUE(anotherClientCanGrab());
            editor().bsSkinButtonRecord->click();
            flush();
            EXPECT_TRUE(editor().keyboardGrabbed());
            EXPECT_FALSE(editor().GrabNotice->isVisible());
            EXPECT_FALSE(anotherClientCanGrab());
            // The grab leaves the editor the active window: the recording goes on.
            for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
            EXPECT_TRUE(editor().editor().recording());
            c.end(*this);
            flush();
            EXPECT_FALSE(editor().editor().recording());
            EXPECT_TRUE(anotherClientCanGrab());
        });
        elsewhere.hide();
    }
}

// Pictures of the editor and the repeat dialog as a user sees them, when asked for with
// STORMCREST_SHOTS=folder (at the scale QT_SCALE_FACTOR gives).
TEST_F(KeyboardGrab, Screenshots) {
    const char* folder = std::getenv("STORMCREST_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "STORMCREST_SHOTS names no folder";
    core::KeyboardModel stored;
    // Key 3 of profile 1, slot {0, 2}, gets a macro so the editor opened for it has rows to show
    // and select.
    stored.slot({0, 2}) = macroKey({0xE0, 0x00, 0x04, 0x03, 0x04, 0x80, 0xE0, 0x05, 0x16, 0x0A,
                                    0x16, 0x80, 0x07, 0x00, 0x07, 0xC0},
                                   0xA1);
    startReady(stored);
    window().move(40, 20);
    const auto shoot = [&](const QString& name) {
        flush();
        QProcess::execute("import", {"-window", "root", QString(folder) + "/" + name});
    };
    inEditor(3, [&] {
        settle([&] { return editor().isActiveWindow(); });
        clickRow(1);
        shoot("macro.png");
        // The repeat click does not return while the dialog is up, so the shot and the NO answer
        // are queued before it and run once the dialog shows.
        QTimer::singleShot(0, &repeat(), [&] {
            settle([&] { return repeat().isVisible(); });
            shoot("repeat.png");
            repeat().bsSkinButtonNO->click();
        });
        editor().bsSkinButtonRepeat->click();
    });
}
