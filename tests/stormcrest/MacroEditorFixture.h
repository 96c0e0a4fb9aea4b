#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "core/FunctionCode.h"
#include "core/MacroRecord.h"
#include "stormcrest/TForm2Macro.h"
#include "stormcrest/TForm4Repeat.h"

// The macro editor opened from the key function menu, with keystrokes as the display server
// hands them over: keycodes (the input layer's code + 8) and the server's own time stamps.
class MacroEditorFixture : public ReadyWindowFixture {
  public:
    // Keycodes of a PC keyboard under X11 and Wayland.
    enum Keycode : quint32 {
        Tab = 23,
        Q = 24,
        W = 25,
        E = 26,
        R = 27,
        T = 28,
        Y = 29,
        U = 30,
        I = 31,
        O = 32,
        P = 33,
        LeftCtrl = 37,
        A = 38,
        S = 39,
        D = 40,
        LeftShift = 50,
        X = 53,
        C = 54,
        LeftAlt = 64,
        Print = 107,
        LeftSuper = 133,
    };

    stormcrest::TForm2Macro& editor() { return *program->Form2Macro; }
    stormcrest::TForm4Repeat& repeat() { return *program->Form4Repeat; }

    // Opens the editor on key n through the menu and runs the steps inside it; closes it
    // afterwards (as Escape does) unless the steps did. True when OK/EXIT closed it.
    bool inEditor(int key, const std::function<void()>& steps) {
        bool ran = false;
        QTimer::singleShot(0, &editor(), [&] {
            ran = true;
            steps();
            if (editor().isVisible()) editor().close();
        });
        mouse::press(window().bsSkinPanel[static_cast<std::size_t>(key - 1)]);
        window().TntPopupMenu1->hide();
        window().pmenu[0]->trigger();
        EXPECT_TRUE(ran);
        return editor().result() == QDialog::Accepted;
    }

    void key(QEvent::Type type, quint32 keycode, ulong timeMs, int qtKey = 0,
             bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, qtKey, modifiers, keycode, 0, 0, QString(), autoRepeat);
        event.setTimestamp(timeMs);
        QApplication::sendEvent(&editor(), &event);
    }
    void press(quint32 keycode, ulong timeMs, int qtKey = 0) {
        key(QEvent::KeyPress, keycode, timeMs, qtKey);
    }
    void release(quint32 keycode, ulong timeMs, int qtKey = 0) {
        key(QEvent::KeyRelease, keycode, timeMs, qtKey);
    }

    QStringList texts(const stormcrest::MacroColumn* column) {
        QStringList shown;
        for (const auto& row : column->rows()) shown << row.text;
        return shown;
    }
    QStringList eventRows() { return texts(editor().Label3); }
    QStringList delayRows() { return texts(editor().Label4); }
    // The working copy's used bytes, two per event.
    std::vector<std::uint8_t> events() {
        const auto& bytes = editor().editor().working().bytes;
        const std::size_t used = 2 * editor().editor().rowCount();
        return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(used)};
    }
    // A press on row n of the event column.
    void clickRow(int row) {
        mouse::press(editor().Label3, Qt::LeftButton,
                     QPoint(20, (row - editor().Label3->firstRow()) * 18 + 5));
    }

    // Answers a file dialog once it shows: with the file, or cancels it when the path is empty.
    static void answerMacroFile(QFileDialog* dialog, const std::filesystem::path& file) {
        auto* poll = new QTimer(dialog);
        QObject::connect(poll, &QTimer::timeout, dialog, [poll, dialog, file] {
            if (!dialog->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            if (file.empty()) return dialog->reject();
            dialog->selectFile(QString::fromStdString(file.string()));
            static_cast<QDialog*>(dialog)->accept();
        });
        poll->start(5);
    }

    // Answers the next "make" notice with OK and keeps its text and caption.
    void answerMakeLimitNotice() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            noticeText = box->text();
            noticeCaption = box->windowTitle();
            box->accept();
        });
    }

    // A key slot holding the events, a MACRO key with the kind byte given.
    static stormcrest::core::TKeySlot macroKey(const std::vector<std::uint8_t>& events,
                                               std::uint8_t kind) {
        stormcrest::core::TKeySlot slot;
        std::copy(events.begin(), events.end(), slot.keyRecord.bytes.begin());
        slot.keyRecord.setKind(kind);
        slot.functionCode = static_cast<std::int32_t>(stormcrest::core::FunctionCode::Macro);
        slot.name.assign(u"MACRO");
        return slot;
    }

    QString noticeText;
    QString noticeCaption;
};
