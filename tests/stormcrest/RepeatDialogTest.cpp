/*
 * Tests the REPEAT dialog opened from the macro editor, using the fixture's inEditor, editor() and
 * repeat(). Clicking the editor's REPEAT button returns only once the dialog has closed, so each
 * test queues its actions in the dialog with a zero-delay timer before that click. The tests check
 * that NO, Escape and closing bring back the choice the dialog opened with, while OK keeps the new
 * one and changes the button's skin element. They also check that clicking a label checks its
 * radio box, that the dialog sits at a fixed offset from the editor's key title, and that a key's
 * kind changes only with the editor's OK.
 */
#include <QKeyEvent>

#include "MacroEditorFixture.h"

using namespace stormcrest;

class RepeatDialog : public MacroEditorFixture {
  public:
    // Opens the dialog from the editor's REPEAT button, acts in it, and gives the choice after.
    int throughRepeat(const std::function<void()>& inDialog) {
        int after = -1;
        inEditor(1, [&] {
            QTimer::singleShot(0, &repeat(), [&] {
                inDialog();
                // If inDialog left the dialog open, NO closes it so the REPEAT click can return.
                if (repeat().isVisible()) repeat().bsSkinButtonNO->click();
            });
            editor().bsSkinButtonRepeat->click();
            // after stays -1 if inEditor never runs this callback.
            after = repeat().choice();
        });
        return after;
    }
    void escape() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&repeat(), &press);
    }
};

TEST_F(RepeatDialog, NoEscapeAndClosingBringBackTheChoiceItOpenedWith) {
    startReady();
    struct Case {
        const char* name;
        std::function<void(RepeatDialog&)> answer;
        int choice;
        QString element;
    };
    // Each case first checks choice 2, then answers. NO, Escape and closing must restore 0 and
    // leave "buttonRep", while OK keeps 2 and shows "buttonrepeat".
    const Case cases[] = {
        {"NO", [](RepeatDialog& t) { t.repeat().bsSkinButtonNO->click(); }, 0, "buttonRep"},
        {"Escape", [](RepeatDialog& t) { t.escape(); }, 0, "buttonRep"},
        {"closing", [](RepeatDialog& t) { t.repeat().close(); }, 0, "buttonRep"},
        {"OK", [](RepeatDialog& t) { t.repeat().bsSkinButtonOK->click(); }, 2, "buttonrepeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int after = -1;
        QString element;
        inEditor(1, [&] {
            ASSERT_EQ(repeat().choice(), 0);
            QTimer::singleShot(0, &repeat(), [&] {
                repeat().bsSkinCheckRadioBox[2]->click();
                ASSERT_EQ(repeat().choice(), 2);
                c.answer(*this);
            });
            editor().bsSkinButtonRepeat->click();
            EXPECT_FALSE(repeat().isVisible());
            after = repeat().choice();
            element = editor().bsSkinButtonRepeat->skinElement();
        });
        EXPECT_EQ(after, c.choice);
        EXPECT_EQ(element, c.element);
    }
}

TEST_F(RepeatDialog, LabelsCheckTheirChoiceAndTheDialogSitsBelowTheKeyTitle) {
    startReady();
    QPoint place;
    QPoint expected;
    const int after = throughRepeat([&] {
        place = repeat().pos();
        // Computed while the dialog is open: the editor's position plus the title label's position
        // plus 20 across and 60 down.
        expected = editor().pos() + editor().TntLabel1->pos() + QPoint(20, 60);
        mouse::press(repeat().TntLabel[1]);
        EXPECT_TRUE(repeat().bsSkinCheckRadioBox[1]->isChecked());
        EXPECT_FALSE(repeat().bsSkinCheckRadioBox[0]->isChecked());
        repeat().bsSkinButtonOK->click();
    });
    EXPECT_EQ(after, 1);
    EXPECT_EQ(place, expected);
    EXPECT_EQ(repeat().windowTitle(), "REPEAT");
    EXPECT_EQ(repeat().TntLabel[2]->text(), "Repeat until next key is pressed.");
}

TEST_F(RepeatDialog, TheKeyTakesTheChoiceOnlyWithTheEditorsOk) {
    core::KeyboardModel stored;
    // The stored key starts with kind 0xA0. Choosing option 1 and confirming REPEAT leaves it at
    // 0xA0, and only the editor's OK turns it into 0xA1.
    stored.slot({0, 0}) = macroKey({0x04, 0x00}, 0xA0);
    startReady(stored);
    inEditor(1, [&] {
        QTimer::singleShot(0, &repeat(), [&] {
            repeat().bsSkinCheckRadioBox[1]->click();
            repeat().bsSkinButtonOK->click();
        });
        editor().bsSkinButtonRepeat->click();
        EXPECT_EQ(model().slot({0, 0}).keyRecord.kind(), 0xA0);
        editor().bsSkinButtonOK->click();
    });
    EXPECT_EQ(model().slot({0, 0}).keyRecord.kind(), 0xA1);
}
