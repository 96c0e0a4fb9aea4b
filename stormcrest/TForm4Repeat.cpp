/*
 * Shows three radio boxes for the macro's repeat choice, each with a text label. A click on a
 * label checks its radio through an event filter. The choice is the index of the checked radio, 0
 * to 2. OK keeps the choice and updates the editor's REPEAT button. NO, and any reject, restores
 * the choice kept last and updates the button the same way. Each showing places the dialog
 * relative to the editor's KEY label.
 */
#include "stormcrest/TForm4Repeat.h"

#include <QApplication>
#include <QMouseEvent>

#include "stormcrest/DialogControls.h"
#include "stormcrest/TForm2Macro.h"
#include "window/PlainText.h"

namespace stormcrest {
namespace {

constexpr int CaptionText = 24;
constexpr int FirstChoiceText = 26;
constexpr int OkText = 29;
constexpr int NoText = 30;
constexpr int PlaceDx = 20;
constexpr int PlaceDy = 60;
constexpr QRect RadioPlaces[TForm4Repeat::Choices] = {
    {32, 18, 33, 25}, {32, 42, 33, 25}, {32, 66, 33, 25}};
constexpr QRect LabelPlaces[TForm4Repeat::Choices] = {
    {64, 24, 289, 13}, {64, 48, 297, 13}, {64, 72, 329, 13}};

}  // namespace

TForm4Repeat::TForm4Repeat(TZnForm3* mainWindow, const ProgramState& state, TForm2Macro* editor)
    : SkinnedForm(mainWindow, QStringLiteral("Form4Repeat"), QStringLiteral("skin.ini"),
                  {409, 158}),
      bsSkinButtonOK(
          DialogControls::button(this, QStringLiteral("bsSkinButtonOK"), QRect(254, 96, 50, 25))),
      bsSkinButtonNO(
          DialogControls::button(this, QStringLiteral("bsSkinButtonNO"), QRect(309, 96, 50, 25))),
      editor_(editor) {
    // The label text takes the application palette's Window colour, drawn over a translucent
    // background.
    const QColor labelColour = QApplication::palette().color(QPalette::Window);
    for (int i = 0; i < Choices; ++i) {
        auto* radio = new window::SkinCheckRadio(window::SkinCheckRadio::Kind::RadioBox, this);
        radio->setObjectName(QStringLiteral("bsSkinCheckRadioBox%1").arg(i + 1));
        radio->setGeometry(RadioPlaces[i]);
        radio->setSkinData(&skinData());
        radio->setSkinElement(QStringLiteral("radiobox"));
        auto* label = window::PlainText::label(new QLabel(this));
        // The three labels take consecutive texts: 26, 27 and 28.
        label->setText(state.texts.text(FirstChoiceText + i));
        label->setObjectName(QStringLiteral("TntLabel%1").arg(i + 1));
        label->setGeometry(LabelPlaces[i]);
        label->setFont(QFont(QStringLiteral("Arial")));
        label->setAttribute(Qt::WA_TranslucentBackground);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, labelColour);
        label->setPalette(palette);
        label->installEventFilter(this);
        bsSkinCheckRadioBox[static_cast<std::size_t>(i)] = radio;
        TntLabel[static_cast<std::size_t>(i)] = label;
    }
    bsSkinCheckRadioBox[0]->setChecked(true);
    DialogControls::boldInterfaceFont(bsSkinButtonOK, state.interfaceFont);
    DialogControls::boldInterfaceFont(bsSkinButtonNO, state.interfaceFont);
    setWindowTitle(state.texts.text(CaptionText));
    bsSkinButtonOK->setText(state.texts.text(OkText));
    bsSkinButtonNO->setText(state.texts.text(NoText));
    connect(bsSkinButtonOK, &QAbstractButton::clicked, this, &TForm4Repeat::bsSkinButtonOKClick);
    connect(bsSkinButtonNO, &QAbstractButton::clicked, this, &TForm4Repeat::bsSkinButtonNOClick);
}

// Returns the index of the first checked radio, or 0 when none is checked.
int TForm4Repeat::choice() const {
    for (int i = 0; i < Choices; ++i) {
        if (bsSkinCheckRadioBox[static_cast<std::size_t>(i)]->isChecked()) return i;
    }
    return 0;
}

void TForm4Repeat::setChoice(int choice) {
    // An out-of-range choice, such as 5 or -1, selects the first radio.
    if (choice < 0 || choice >= Choices) choice = 0;
    bsSkinCheckRadioBox[static_cast<std::size_t>(choice)]->setChecked(true);
}

void TForm4Repeat::showEvent(QShowEvent* event) {
    place();
    SkinnedForm::showEvent(event);
}

// With the editor at (100, 100) and its KEY label at (14, 16), the dialog moves to (134, 176).
// Without an editor it stays where it is.
void TForm4Repeat::place() {
    if (editor_ == nullptr) return;
    const QPoint label = editor_->TntLabel1->pos();
    move(editor_->pos() + label + QPoint(PlaceDx, PlaceDy));
}

bool TForm4Repeat::eventFilter(QObject* watched, QEvent* event) {
    // A press on any label checks its radio; the event then goes on to the base filter, so the
    // label still receives it.
    if (event->type() == QEvent::MouseButtonPress) {
        for (const QLabel* label : TntLabel) {
            if (watched == label) TntLabel1MouseDown(label);
        }
    }
    return SkinnedForm::eventFilter(watched, event);
}

void TForm4Repeat::TntLabel1MouseDown(const QLabel* sender) {
    for (std::size_t i = 0; i < TntLabel.size(); ++i) {
        if (TntLabel[i] == sender) bsSkinCheckRadioBox[i]->setChecked(true);
    }
}

void TForm4Repeat::bsSkinButtonOKClick() {
    // Stores the current choice as the one a later NO returns to.
    remember();
    if (editor_ != nullptr) editor_->showRepeatChoice(choice());
    accept();
}

void TForm4Repeat::bsSkinButtonNOClick() {
    setChoice(remembered_);
    if (editor_ != nullptr) editor_->showRepeatChoice(choice());
    // Calls the base reject directly, because this class's own reject routes back here.
    SkinnedForm::reject();
}

// Escape and other rejects go through NO, so a closed dialog always rolls the choice back.
void TForm4Repeat::reject() {
    bsSkinButtonNOClick();
}

}  // namespace stormcrest
