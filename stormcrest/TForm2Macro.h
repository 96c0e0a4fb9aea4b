#pragma once

#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <optional>

#include "core/DragGesture.h"
#include "core/MacroEditor.h"
#include "core/MacroKeyNames.h"
#include "core/SlotAddress.h"
#include "stormcrest/MacroColumn.h"
#include "stormcrest/ProgramState.h"
#include "stormcrest/SkinnedForm.h"
#include "window/NamedPicture.h"
#include "window/SkinButton.h"
#include "window/SkinScrollBar.h"
#include "window/SkinSpinEdit.h"

class QKeyEvent;

namespace stormcrest {

class TZnForm3;
class TForm4Repeat;

// The macro editor window: records, edits, saves and loads the macro of one key, which the key
// takes on OK/EXIT. Created once at start-up and reused.
class TForm2Macro : public SkinnedForm {
  public:
    TForm2Macro(TZnForm3* mainWindow, ProgramState& state);
    ~TForm2Macro() override;

    void connectRepeatDialog(TForm4Repeat* dialog) { repeatDialog_ = dialog; }
    TForm4Repeat* repeatDialog() const { return repeatDialog_; }
    // Edits the key's macro modally; true when OK/EXIT gave the key the macro.
    bool edit(core::SlotAddress at);
    const core::MacroEditor& editor() const { return editor_; }
    // The REPEAT button shows whether the macro repeats.
    void showRepeatChoice(int choice);
    // Whether the keyboard is held away from the desktop while recording.
    bool keyboardGrabbed() const { return grabbed_; }

    QLabel* TntLabel1;
    window::NamedPicture* Image1;
    QLabel* TntLabel3;
    QLabel* TntLabel4;
    // The event column, which is also its own click area, and the delay column.
    MacroColumn* Label3;
    MacroColumn* Label4;
    window::SkinScrollBar* bsSkinScrollBar1;
    window::SkinButton* bsSkinButtonInsertDelay;
    QLabel* TntLabel2;
    window::SkinSpinEdit* bsSkinSpinEdit1;
    window::SkinButton* bsSkinButtonRecord;
    window::SkinButton* bsSkinButtonStop;
    window::SkinButton* bsSkinButtonDEL;
    window::SkinButton* bsSkinButtonUP;
    window::SkinButton* bsSkinButtonDOWN;
    window::SkinButton* bsSkinButtonRepeat;
    window::SkinButton* bsSkinButtonLoad;
    window::SkinButton* bsSkinButtonSave;
    window::SkinButton* bsSkinButtonOK;
    window::SkinButton* bsSkinButton4;
    // Says, while recording, that the desktop still sees shortcuts when it refuses the grab.
    QLabel* GrabNotice;
    QTimer Timer1;
    // Made at their first use, as the main window's are.
    QFileDialog* TntSaveDialog1();
    QFileDialog* TntOpenDialog1();

    void bsSkinButtonRecordClick();
    void bsSkinButtonStopClick();
    void bsSkinButtonInsertDelayClick();
    void bsSkinButtonUPClick();
    void bsSkinButtonDOWNClick();
    void bsSkinButtonDELClick();
    void bsSkinButtonRepeatClick();
    void bsSkinButtonSaveClick();
    void bsSkinButtonLoadClick();
    void bsSkinButtonOKClick();
    void bsSkinButton4Click();
    void PaintBox1MouseDown(int y);
    void Label4MouseDown(int y);
    void bsSkinScrollBar1Change(int value);
    void Timer1Timer();
    // A keystroke while recording.
    void MacroKeyMessage(const QKeyEvent& event);
    // The application became active or inactive.
    void WMActivateApp(bool active);
    void FormMouseDown(QPoint at);
    void FormMouseMove(QPoint at);
    void FormMouseUp();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void buildControls();
    void buildButtons();
    void applyTexts();
    window::SkinButton* button(const char* name, const char* element, QRect geometry);
    // Placement, the pause field and the rows, for a key or after a load.
    void prepare();
    void setEditingEnabled(bool enabled);
    void setTimeColour(const QColor& colour);
    void selectRow(int y);
    void showRows();
    void showSelection();
    void refuseMakeLimit();
    void takeKeyboard();
    void releaseKeyboard();
    void learnName(const QKeyEvent& event, std::uint8_t usage);
    QString eventText(const core::MacroEvent& event) const;
    QFileDialog* macroFileDialog(const char* name, QFileDialog::AcceptMode mode);
    std::optional<QString> chooseMacroFile(QFileDialog* dialog);

    ProgramState& state_;
    core::MacroEditor editor_;
    core::MacroKeyNames names_;
    core::SlotAddress at_{};
    core::DragGesture drag_;
    TForm4Repeat* repeatDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    QFileDialog* openDialog_ = nullptr;
    QString macroFolder_;
    bool grabbed_ = false;
};

}  // namespace stormcrest
