/*
 * Runs the macro editor window for one key: edit() loads that key's macro into a MacroEditor and
 * runs the window modally until OK/EXIT or a close. Record installs an application-wide event
 * filter and tries to grab the keyboard, so each press and release becomes a KeyStroke handed to
 * the editor. Stop, closing, hiding, deactivation and destruction all undo that through
 * bsSkinButtonStopClick, which returns at once unless the editor's stopRecording reports true.
 * After each change showRows redraws both columns from the editor, keeping the scroll bar,
 * selection and pause field in step, while Save and Load share lazily made file dialogs and one
 * remembered folder.
 */
#include "stormcrest/TForm2Macro.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWindow>
#include <algorithm>

#include "core/DelayCode.h"
#include "core/EvdevScanCodes.h"
#include "core/RepeatMode.h"
#include "core/ScanToUsageTable.h"
#include "platform/posix/DebugLog.h"
#include "stormcrest/DialogControls.h"
#include "stormcrest/TForm4Repeat.h"
#include "stormcrest/TZnForm3.h"
#include "suite/ConfigurationFiles.h"
#include "window/PlainText.h"

namespace stormcrest {
namespace {

// Indices into the program's text table, read through textOrBuiltIn by applyTexts and eventText.
constexpr int CaptionText = 18;
constexpr int RecordText = 19;
constexpr int StopText = 20;
constexpr int InsertDelayText = 21;
constexpr int TimeText = 22;
constexpr int DelText = 23;
constexpr int RepeatText = 24;
constexpr int OkExitText = 25;
constexpr int PressWordText = 35;
constexpr int ReleaseWordText = 36;
constexpr int KeyHeadingText = 38;
constexpr int DelayHeadingText = 39;
constexpr int HelpText = 42;
constexpr int SaveText = 43;
constexpr int LoadText = 44;
// Interval of the single-shot Timer1, so the delay column repaints once, 20 ms after prepare.
constexpr int DelayRepaintMs = 20;
// The pause field runs from 0 to 6.3 seconds with one decimal, and typed text is cut to 5
// characters.
constexpr double LongestDelaySeconds = 6.3;
constexpr int DelayCharacters = 5;
// Colours of the time label: white when idle, dark grey while recording, red while a row is
// selected.
const QColor TimeIdle(Qt::white);
const QColor TimeRecording(0x2D, 0x2D, 0x2D);
const QColor TimeSelected(Qt::red);
// Filter and default suffix used by both the save and the open dialog.
constexpr const char* MacroFileFilter = "Zn Halberd Macro-Key Configuration (*.T1M *.t1m)";
constexpr const char* MacroFileSuffix = "T1M";
// Shown by refuseMakeLimit whenever the editor answers Refused to a move or a delete.
constexpr const char* MakeLimitMessage = "the \"make\" is too much.";
constexpr const char* GrabRefused =
    "This desktop does not let the editor hold the keyboard: its own shortcuts still act while "
    "recording and are not recorded.";

}  // namespace

TForm2Macro::TForm2Macro(TZnForm3* mainWindow, ProgramState& state)
    : SkinnedForm(mainWindow, QStringLiteral("Form2Macro"), QStringLiteral("macrofunskin.ini"),
                  {499, 385}),
      state_(state) {
    // applyTexts sets text on labels and buttons made by both build steps, so it must run after
    // them; the pause field stays disabled until selectRow picks a row.
    buildControls();
    buildButtons();
    applyTexts();
    bsSkinSpinEdit1->setEnabled(false);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    Timer1.setInterval(DelayRepaintMs);
    connect(&Timer1, &QTimer::timeout, this, &TForm2Macro::Timer1Timer);
}

TForm2Macro::~TForm2Macro() {
    // Never leave the keyboard held or the keystrokes taken when the window goes.
    bsSkinButtonStopClick();
}

// Both columns get a press handler that passes the click's y to selectRow. The scroll bar and the
// grab notice start hidden; showRows and takeKeyboard decide when they appear.
void TForm2Macro::buildControls() {
    TntLabel1 = new QLabel(QStringLiteral("KEY:"), this);
    TntLabel1->setObjectName(QStringLiteral("TntLabel1"));
    TntLabel1->move(14, 16);
    Image1 = new window::NamedPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(64, 8, 44, 37);
    TntLabel3 = window::PlainText::label(new QLabel(this));
    TntLabel3->setObjectName(QStringLiteral("TntLabel3"));
    TntLabel3->setGeometry(30, 55, 139, 20);
    TntLabel4 = window::PlainText::label(new QLabel(this));
    TntLabel4->setObjectName(QStringLiteral("TntLabel4"));
    TntLabel4->setGeometry(183, 55, 154, 20);
    Label3 = new MacroColumn(this, QStringLiteral("Label3"), QStringLiteral("eventcolumn"));
    Label3->setGeometry(35, 89, 134, 145);
    Label3->setPressHandler([this](int y) { PaintBox1MouseDown(y); });
    Label4 = new MacroColumn(this, QStringLiteral("Label4"), QStringLiteral("delaycolumn"));
    Label4->setGeometry(191, 88, 120, 145);
    Label4->setPressHandler([this](int y) { Label4MouseDown(y); });
    bsSkinScrollBar1 = new window::SkinScrollBar(this);
    bsSkinScrollBar1->setObjectName(QStringLiteral("bsSkinScrollBar1"));
    bsSkinScrollBar1->setGeometry(311, 88, 21, 148);
    bsSkinScrollBar1->setSkinData(&skinData());
    // One page step moves the columns by exactly the rows they can show.
    bsSkinScrollBar1->setPageStep(MacroColumn::VisibleRows);
    bsSkinScrollBar1->hide();
    connect(bsSkinScrollBar1, &QAbstractSlider::valueChanged, this,
            &TForm2Macro::bsSkinScrollBar1Change);
    TntLabel2 = window::PlainText::label(new QLabel(this));
    TntLabel2->setObjectName(QStringLiteral("TntLabel2"));
    TntLabel2->move(375, 134);
    DialogControls::boldInterfaceFont(TntLabel2, state_.interfaceFont);
    setTimeColour(TimeIdle);
    bsSkinSpinEdit1 = new window::SkinSpinEdit(this);
    bsSkinSpinEdit1->setObjectName(QStringLiteral("bsSkinSpinEdit1"));
    bsSkinSpinEdit1->setGeometry(415, 132, 46, 20);
    bsSkinSpinEdit1->setSkinData(&skinData());
    bsSkinSpinEdit1->setDecimals(1);
    bsSkinSpinEdit1->setRange(0.0, LongestDelaySeconds);
    bsSkinSpinEdit1->setSingleStep(0.1);
    bsSkinSpinEdit1->setMaxLength(DelayCharacters);
    GrabNotice = new QLabel(QString::fromLatin1(GrabRefused), this);
    GrabNotice->setObjectName(QStringLiteral("GrabNotice"));
    GrabNotice->setGeometry(25, 336, 450, 40);
    GrabNotice->setWordWrap(true);
    DialogControls::whiteText(GrabNotice);
    GrabNotice->hide();
    for (QLabel* label : {TntLabel1, TntLabel3, TntLabel4}) DialogControls::whiteText(label);
}

// NoFocus keeps clicks on the skinned buttons from taking keyboard focus, so focus stays on the
// window itself, where setFocus puts it when recording starts.
window::SkinButton* TForm2Macro::button(const char* name, const char* element, QRect geometry) {
    auto* made = new window::SkinButton(this);
    made->setObjectName(QString::fromLatin1(name));
    made->setGeometry(geometry);
    made->setSkinData(&skinData());
    made->setSkinElement(QString::fromLatin1(element));
    made->setFocusPolicy(Qt::NoFocus);
    DialogControls::boldInterfaceFont(made, state_.interfaceFont);
    return made;
}

void TForm2Macro::buildButtons() {
    bsSkinButtonInsertDelay =
        button("bsSkinButtonInsertDelay", "buttonDelayTime", {363, 60, 104, 59});
    bsSkinButtonRecord = button("bsSkinButtonRecord", "buttonRecord", {25, 253, 61, 26});
    bsSkinButtonStop = button("bsSkinButtonStop", "buttonStop", {87, 253, 60, 25});
    bsSkinButtonDEL = button("bsSkinButtonDEL", "buttonDel", {146, 253, 61, 26});
    bsSkinButtonUP = button("bsSkinButtonUP", "buttonup", {205, 253, 60, 26});
    bsSkinButtonDOWN = button("bsSkinButtonDOWN", "buttondown", {265, 253, 61, 26});
    bsSkinButtonRepeat = button("bsSkinButtonRepeat", "buttonRep", {59, 292, 79, 33});
    bsSkinButtonLoad = button("bsSkinButtonLoad", "buttonLoad", {138, 292, 79, 32});
    bsSkinButtonSave = button("bsSkinButtonSave", "buttonSave", {218, 292, 80, 33});
    bsSkinButtonOK = button("bsSkinButtonOK", "buttonOKEXIT", {358, 276, 102, 49});
    bsSkinButton4 = button("bsSkinButton4", "buttoninfo", {396, 2, 59, 49});
    // Pairs each button with its handler so that a single loop makes every clicked connection.
    const std::pair<window::SkinButton*, void (TForm2Macro::*)()> handlers[] = {
        {bsSkinButtonInsertDelay, &TForm2Macro::bsSkinButtonInsertDelayClick},
        {bsSkinButtonRecord, &TForm2Macro::bsSkinButtonRecordClick},
        {bsSkinButtonStop, &TForm2Macro::bsSkinButtonStopClick},
        {bsSkinButtonDEL, &TForm2Macro::bsSkinButtonDELClick},
        {bsSkinButtonUP, &TForm2Macro::bsSkinButtonUPClick},
        {bsSkinButtonDOWN, &TForm2Macro::bsSkinButtonDOWNClick},
        {bsSkinButtonRepeat, &TForm2Macro::bsSkinButtonRepeatClick},
        {bsSkinButtonLoad, &TForm2Macro::bsSkinButtonLoadClick},
        {bsSkinButtonSave, &TForm2Macro::bsSkinButtonSaveClick},
        {bsSkinButtonOK, &TForm2Macro::bsSkinButtonOKClick},
        {bsSkinButton4, &TForm2Macro::bsSkinButton4Click},
    };
    for (const auto& [control, handler] : handlers)
        connect(control, &QAbstractButton::clicked, this, handler);
}

void TForm2Macro::applyTexts() {
    const window::TextLookup& texts = state_.texts;
    setWindowTitle(texts.textOrBuiltIn(CaptionText));
    TntLabel3->setText(texts.textOrBuiltIn(KeyHeadingText));
    TntLabel4->setText(texts.textOrBuiltIn(DelayHeadingText));
    TntLabel2->setText(texts.textOrBuiltIn(TimeText));
    // TntLabel2 is only moved, never given a size, so it is sized here to fit the looked-up text.
    TntLabel2->adjustSize();
    // A backslash in the text starts a new line.
    bsSkinButtonInsertDelay->setText(
        texts.textOrBuiltIn(InsertDelayText).replace(QLatin1Char('\\'), QLatin1Char('\n')));
    bsSkinButtonRecord->setText(texts.textOrBuiltIn(RecordText));
    bsSkinButtonStop->setText(texts.textOrBuiltIn(StopText));
    bsSkinButtonDEL->setText(texts.textOrBuiltIn(DelText));
    bsSkinButtonRepeat->setText(texts.textOrBuiltIn(RepeatText));
    bsSkinButtonLoad->setText(texts.textOrBuiltIn(LoadText));
    bsSkinButtonSave->setText(texts.textOrBuiltIn(SaveText));
    bsSkinButtonOK->setText(texts.textOrBuiltIn(OkExitText));
    bsSkinButton4->setToolTip(window::PlainText::toolTip(texts.textOrBuiltIn(HelpText)));
}

// ---- opening and closing ------------------------------------------------------------------

bool TForm2Macro::edit(core::SlotAddress at) {
    // at_ is kept for OK/EXIT, which stores the macro under this address.
    at_ = at;
    // The picture name counts keys from 1: slot 0 shows "key1".
    Image1->setPicture(QStringLiteral("key%1").arg(at.slot + 1));
    // open returns the macro's repeat choice, which is pushed to the repeat dialog when one is
    // connected and to the REPEAT button.
    const int choice = editor_.open(state_.model.slot(at));
    if (repeatDialog_ != nullptr) repeatDialog_->setChoice(choice);
    showRepeatChoice(choice);
    // A new key always starts with its list scrolled to the top.
    bsSkinScrollBar1->setValue(0);
    prepare();
    // Blocks until accept (OK/EXIT) or reject; only accept returns true.
    return exec() == QDialog::Accepted;
}

// Shared by edit and Load: resets the pause field and its colour, redraws the rows, and starts
// Timer1 so the delay column repaints once more.
void TForm2Macro::prepare() {
    placeBelowProfileButton(0, 0);
    bsSkinSpinEdit1->setValue(0.0);
    setTimeColour(TimeIdle);
    showRows();
    Timer1.start();
}

void TForm2Macro::Timer1Timer() {
    Label4->update();
}

void TForm2Macro::showRepeatChoice(int choice) {
    // The same element chosen at construction, "buttonRep", marks a choice that does not repeat;
    // "buttonrepeat" marks one that does.
    bsSkinButtonRepeat->setSkinElement(core::RepeatMode::repeats(choice)
                                           ? QStringLiteral("buttonrepeat")
                                           : QStringLiteral("buttonRep"));
}

void TForm2Macro::bsSkinButtonOKClick() {
    // With no repeat dialog connected, the macro is stored as a one-time macro.
    const int choice =
        repeatDialog_ != nullptr ? repeatDialog_->choice() : core::RepeatMode::OneTime;
    const core::TKeyRecord record = editor_.confirm(core::RepeatMode::kindOf(choice));
    // The key's record is stored in the session under the fixed name "MACRO", the same name Save
    // writes.
    state_.session.storeMacro(at_, record, u"MACRO");
    showRepeatChoice(choice);
    accept();
}

void TForm2Macro::closeEvent(QCloseEvent* event) {
    // Stopping first means the application filter and the grab never outlive the visible window.
    bsSkinButtonStopClick();
    SkinnedForm::closeEvent(event);
}

void TForm2Macro::hideEvent(QHideEvent* event) {
    bsSkinButtonStopClick();
    SkinnedForm::hideEvent(event);
}

void TForm2Macro::bsSkinButton4Click() {
    if (mainWindow() != nullptr) mainWindow()->bsSkinButtonInfoClick();
}

// ---- recording ----------------------------------------------------------------------------

void TForm2Macro::bsSkinButtonRecordClick() {
    // A second click while recording does nothing, so the filter is installed and the grab taken
    // only once.
    if (editor_.recording()) return;
    editor_.startRecording();
    // Stop and the info button are not in the disabled set, so Stop stays usable throughout.
    setEditingEnabled(false);
    bsSkinSpinEdit1->setValue(0.0);
    setTimeColour(TimeRecording);
    // Every keystroke comes here first, before any control or shortcut sees it.
    qApp->installEventFilter(this);
    takeKeyboard();
    // Activating and focusing the window lets typed keys arrive even when the grab is refused.
    activateWindow();
    setFocus();
    // While recording, showRows pins the newest rows in view instead of following the scroll bar.
    bsSkinScrollBar1->hide();
    showRows();
}

void TForm2Macro::bsSkinButtonStopClick() {
    // Undoes the steps of Record in reverse; when the editor reports that no recording stopped,
    // nothing is touched, which makes the calls from close, hide, deactivation and the destructor
    // harmless.
    if (!editor_.stopRecording()) return;
    qApp->removeEventFilter(this);
    releaseKeyboard();
    setEditingEnabled(true);
    setTimeColour(TimeIdle);
    showRows();
}

void TForm2Macro::takeKeyboard() {
    // An active grab of the display server: the desktop's own shortcuts come here too. Wayland
    // refuses it; the keys typed into this window are recorded all the same.
    QWindow* window = windowHandle();
    // grabbed_ is false both when no native window exists yet and when the grab is refused; the
    // notice is shown exactly when it is false.
    grabbed_ = window != nullptr && window->setKeyboardGrabEnabled(true);
    GrabNotice->setVisible(!grabbed_);
}

void TForm2Macro::releaseKeyboard() {
    // Lets the grab go only if it was taken; the notice is hidden in either case.
    if (grabbed_ && windowHandle() != nullptr) windowHandle()->setKeyboardGrabEnabled(false);
    grabbed_ = false;
    GrabNotice->hide();
}

bool TForm2Macro::eventFilter(QObject* watched, QEvent* event) {
    // Outside a recording the filter lets every event through.
    if (!editor_.recording()) return SkinnedForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken as a keystroke, never as a shortcut.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Returning true consumes the key, so no widget or shortcut in the application sees
            // it.
            MacroKeyMessage(*static_cast<QKeyEvent*>(event));
            return true;
        default:
            return SkinnedForm::eventFilter(watched, event);
    }
}

void TForm2Macro::MacroKeyMessage(const QKeyEvent& event) {
    const bool release = event.type() == QEvent::KeyRelease;
    // The display server's scan code becomes an evdev code and then a usage; when the conversion
    // fails the usage is 0.
    const auto scan = core::EvdevScanCodes::fromDisplayServer(event.nativeScanCode());
    const std::uint8_t usage = scan ? core::ScanToUsageTable::usage(*scan) : std::uint8_t{0};
    // Names are learned from presses only, because a release carries the same key.
    if (!release) learnName(event, usage);
    // The stroke keeps the auto-repeat flag and the event's millisecond timestamp cut to 32 bits.
    const core::KeyStroke stroke{usage, release, event.isAutoRepeat(),
                                 static_cast<std::uint32_t>(event.timestamp())};
    // Rows are redrawn only when the editor reports that it took the stroke.
    if (editor_.take(stroke)) showRows();
}

void TForm2Macro::learnName(const QKeyEvent& event, std::uint8_t usage) {
    // The unshifted character of a writing key, as the layout has it.
    const Qt::KeyboardModifiers shifts = Qt::ShiftModifier | Qt::GroupSwitchModifier;
    const int key = event.key();
    // Skips the key while Shift or group switch is held, and skips any key code at or below Space
    // or at or above Escape, where Qt's non-character keys begin; this leaves printable keys other
    // than space.
    if ((event.modifiers() & shifts) || key <= Qt::Key_Space || key >= Qt::Key_Escape) return;
    if (!core::MacroKeyNames::namedByLayout(usage)) return;
    // The name is the key's native text, e.g. Qt::Key_A is stored as "A".
    names_.learn(usage, QKeySequence(key).toString(QKeySequence::NativeText).toStdU16String());
}

bool TForm2Macro::event(QEvent* event) {
    // Losing activation stops any recording, so keys typed into another window are never recorded.
    if (event->type() == QEvent::WindowDeactivate) WMActivateApp(false);
    return SkinnedForm::event(event);
}

void TForm2Macro::WMActivateApp(bool active) {
    if (!active) bsSkinButtonStopClick();
}

void TForm2Macro::setEditingEnabled(bool enabled) {
    // Stop and the info button are left out of this list.
    for (QWidget* control : std::initializer_list<QWidget*>{
             bsSkinButtonRecord, bsSkinButtonInsertDelay, bsSkinSpinEdit1, bsSkinButtonUP,
             bsSkinButtonDOWN, bsSkinButtonDEL, bsSkinButtonRepeat, bsSkinButtonLoad,
             bsSkinButtonSave, bsSkinButtonOK, Label3, Label4})
        control->setEnabled(enabled);
}

void TForm2Macro::setTimeColour(const QColor& colour) {
    QPalette palette = TntLabel2->palette();
    palette.setColor(QPalette::WindowText, colour);
    TntLabel2->setPalette(palette);
}

// ---- rows ---------------------------------------------------------------------------------

QString TForm2Macro::eventText(const core::MacroEvent& event) const {
    // A row reads as the key's learned name, two spaces, then the press or release word from the
    // text table.
    const int word = event.released() ? ReleaseWordText : PressWordText;
    return QString::fromStdU16String(names_.name(event.code)) + QStringLiteral("  ") +
           state_.texts.textOrBuiltIn(word);
}

// Rebuilds both columns from the editor, then scrolls them. The delay column takes delay codes
// from only the first delayRowCount rows, so it may hold fewer rows than the event column.
void TForm2Macro::showRows() {
    QList<MacroColumn::Row> events;
    QList<MacroColumn::Row> delays;
    for (std::size_t i = 0; i < editor_.rowCount(); ++i) {
        const core::MacroEvent event = editor_.row(i);
        events.append({event.released() ? QStringLiteral("rowrelease") : QStringLiteral("rowpress"),
                       eventText(event)});
    }
    for (std::size_t i = 0; i < editor_.delayRowCount(); ++i) {
        const std::string text = core::DelayCode::text(editor_.row(i).delayCode());
        delays.append({QStringLiteral("rowdelay"), QString::fromStdString(text)});
    }
    Label3->setRows(events);
    Label4->setRows(delays);
    // Rows that do not fit: with VisibleRows+3 events, hidden is 3; it is never below 0.
    const int hidden = std::max(0, static_cast<int>(events.size()) - MacroColumn::VisibleRows);
    if (editor_.recording()) {
        // The newest row stays in sight.
        Label3->setFirstRow(hidden);
        Label4->setFirstRow(hidden);
    } else {
        // setRange clamps the current value into the new range; the explicit call below re-syncs
        // the columns even when the value did not change and valueChanged was not sent.
        bsSkinScrollBar1->setRange(0, hidden);
        bsSkinScrollBar1->setVisible(hidden > 0);
        bsSkinScrollBar1Change(bsSkinScrollBar1->value());
    }
    showSelection();
}

// Scrolls just far enough to bring the selected row into view: with the first visible row at 0 and
// row VisibleRows selected, the value becomes 1. setValue drives both columns through
// valueChanged.
void TForm2Macro::showSelection() {
    std::optional<int> row;
    if (const auto selected = editor_.selected()) {
        row = static_cast<int>(*selected);
        // The selected row stays in sight.
        const int first = bsSkinScrollBar1->value();
        if (*row < first) bsSkinScrollBar1->setValue(*row);
        if (*row >= first + MacroColumn::VisibleRows)
            bsSkinScrollBar1->setValue(*row - MacroColumn::VisibleRows + 1);
    }
    Label3->setSelected(row);
    Label4->setSelected(row);
}

void TForm2Macro::bsSkinScrollBar1Change(int value) {
    Label3->setFirstRow(value);
    Label4->setFirstRow(value);
}

void TForm2Macro::PaintBox1MouseDown(int y) {
    selectRow(y);
}

void TForm2Macro::Label4MouseDown(int y) {
    selectRow(y);
}

void TForm2Macro::selectRow(int y) {
    // The row index comes from Label3's layout for clicks in either column.
    const int row = Label3->rowAt(y);
    if (!editor_.select(static_cast<std::size_t>(row))) {
        // Below the last row: nothing selected, as when the window opened.
        bsSkinSpinEdit1->setValue(0.0);
        setTimeColour(TimeIdle);
        showSelection();
        return;
    }
    const std::uint8_t code = editor_.row(static_cast<std::size_t>(row)).delayCode();
    // Selecting a row enables the pause field and loads it with that row's delay, stepping by the
    // amount DelayCode gives for that code.
    bsSkinSpinEdit1->setEnabled(true);
    setTimeColour(TimeSelected);
    bsSkinSpinEdit1->setSingleStep(core::DelayCode::step(code));
    bsSkinSpinEdit1->setValue(core::DelayCode::seconds(code));
    showSelection();
}

// ---- editing ------------------------------------------------------------------------------

void TForm2Macro::bsSkinButtonInsertDelayClick() {
    // Applies the pause field's value through the editor's setDelay, then redraws.
    editor_.setDelay(bsSkinSpinEdit1->value());
    showRows();
}

void TForm2Macro::bsSkinButtonUPClick() {
    // A refusal is reported to the user; the rows are redrawn either way.
    if (editor_.moveUp() == core::MacroEditor::Outcome::Refused) refuseMakeLimit();
    showRows();
}

void TForm2Macro::bsSkinButtonDOWNClick() {
    if (editor_.moveDown() == core::MacroEditor::Outcome::Refused) refuseMakeLimit();
    showRows();
}

void TForm2Macro::bsSkinButtonDELClick() {
    const auto outcome = editor_.remove();
    if (outcome == core::MacroEditor::Outcome::Refused) refuseMakeLimit();
    // Only a completed delete resets the pause field and its colour.
    if (outcome == core::MacroEditor::Outcome::Done) {
        bsSkinSpinEdit1->setValue(0.0);
        setTimeColour(TimeIdle);
    }
    showRows();
}

void TForm2Macro::refuseMakeLimit() {
    QMessageBox notice(QMessageBox::NoIcon, QString(), QString::fromLatin1(MakeLimitMessage),
                       QMessageBox::Ok);
    notice.setObjectName(QStringLiteral("MakeLimitNotice"));
    notice.exec();
}

void TForm2Macro::bsSkinButtonRepeatClick() {
    // remember runs before the dialog opens, so its NO button can restore the choice in effect
    // now.
    if (repeatDialog_ == nullptr) return;
    repeatDialog_->remember();
    repeatDialog_->exec();
}

// ---- files --------------------------------------------------------------------------------

QFileDialog* TForm2Macro::macroFileDialog(const char* name, QFileDialog::AcceptMode mode) {
    // The dialog is parented to this window and uses Qt's own widgets. An open dialog accepts only
    // existing files, and a save dialog adds the T1M suffix when the typed name has none.
    auto* dialog = new QFileDialog(this);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QString::fromLatin1(MacroFileFilter));
    dialog->setDefaultSuffix(QString::fromLatin1(MacroFileSuffix));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

QFileDialog* TForm2Macro::TntSaveDialog1() {
    // Made on first use and reused afterwards, so each dialog keeps its state between uses.
    if (saveDialog_ == nullptr)
        saveDialog_ = macroFileDialog("TntSaveDialog1", QFileDialog::AcceptSave);
    return saveDialog_;
}

QFileDialog* TForm2Macro::TntOpenDialog1() {
    if (openDialog_ == nullptr)
        openDialog_ = macroFileDialog("TntOpenDialog1", QFileDialog::AcceptOpen);
    return openDialog_;
}

std::optional<QString> TForm2Macro::chooseMacroFile(QFileDialog* dialog) {
    // The first use starts in Documents if that folder exists, otherwise in the home folder;
    // afterwards, both dialogs start in the folder of the last file chosen.
    if (macroFolder_.isEmpty()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        macroFolder_ = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    dialog->setDirectory(macroFolder_);
    // Returns nothing on cancel or when no file was selected.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = dialog->selectedFiles().constFirst();
    macroFolder_ = QFileInfo(file).absolutePath();
    return file;
}

void TForm2Macro::bsSkinButtonSaveClick() {
    const auto chosen = chooseMacroFile(TntSaveDialog1());
    if (!chosen) return;
    core::TKeySlot saved;
    // Writes the editor's saved record under the name "MACRO"; a failed write is only logged and
    // the user is not told.
    saved.keyRecord = editor_.saved();
    saved.name.assign(u"MACRO");
    const auto outcome = suite::ConfigurationFiles::writeMacro(chosen->toStdString(), saved);
    if (outcome != suite::ConfigurationFiles::Outcome::Done) {
        platform::DebugLog::write(std::string("macro not saved: ") +
                                  suite::ConfigurationFiles::describe(outcome));
    }
}

void TForm2Macro::bsSkinButtonLoadClick() {
    // The selection is dropped first; the macro is replaced only when both the file read and the
    // editor's load succeed.
    editor_.deselect();
    if (const auto chosen = chooseMacroFile(TntOpenDialog1())) {
        if (const auto image = suite::ConfigurationFiles::readMacro(chosen->toStdString())) {
            if (const auto choice = editor_.load(image->record)) {
                if (repeatDialog_ != nullptr) repeatDialog_->setChoice(*choice);
                showRepeatChoice(*choice);
            }
        }
    }
    // Runs even after a cancel or a failed read, resetting the pause field and redrawing the rows.
    prepare();
}

// ---- dragging -----------------------------------------------------------------------------

void TForm2Macro::FormMouseDown(QPoint at) {
    // Dragging the window: a press starts the gesture, each move that drag_ turns into a shift
    // moves the window by it, and a release ends the gesture.
    drag_.press(at.x(), at.y());
}

void TForm2Macro::FormMouseMove(QPoint at) {
    if (const auto shift = drag_.move(at.x(), at.y())) move(pos() + QPoint(shift->dx, shift->dy));
}

void TForm2Macro::FormMouseUp() {
    drag_.release();
}

void TForm2Macro::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a drag; moves and releases are always forwarded, and drag_
    // decides what they mean.
    if (event->button() == Qt::LeftButton) FormMouseDown(event->position().toPoint());
}

void TForm2Macro::mouseMoveEvent(QMouseEvent* event) {
    FormMouseMove(event->position().toPoint());
}

void TForm2Macro::mouseReleaseEvent(QMouseEvent*) {
    FormMouseUp();
}

}  // namespace stormcrest
