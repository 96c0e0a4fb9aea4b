/*
 * Builds and runs the backlight options window: a colour field picture, three slider and spin-edit
 * pairs, four level radio boxes with labels, a logo switch and a preview panel. All of them are
 * backed by one core::LightEdit. Each handler hands its change to the edit and then copies what
 * the edit now holds back onto the controls. Showing the window disables it and opens the edit.
 * The transfer's listeners then load the readings and enable the window while the preview can be
 * edited. Every way of closing passes through done(), which closes the edit.
 */
#include "stormcrest/TLightOptionForm.h"

#include <QEvent>
#include <QPalette>

#include "stormcrest/CaptionFit.h"
#include "stormcrest/DialogControls.h"
#include "stormcrest/TZnForm3.h"
#include "window/PlainText.h"

namespace stormcrest {
namespace {

constexpr QSize ClientSize{519, 353};
constexpr int PlaceDx = -25;
constexpr int PlaceDy = 19;
constexpr int CaptionText = 45;
constexpr int LogoOffText = 46;  // the button switches the logo light on
constexpr int LogoOnText = 47;   // the button switches it off
constexpr int ApplyText = 48;
constexpr int OkText = 25;
constexpr int PreviewText = 50;
constexpr int HeadingText = 51;
// A spin edit holds what may be typed, so that its handler sees a number beyond 0..255 and puts
// it right in both controls.
constexpr int FieldDigits = 4;
// Together with FieldDigits, this lets the spin edit hold any four typed characters from -999 to
// 9999, a wider range than the sliders have.
constexpr double FieldLowest = -999;
constexpr double FieldHighest = 9999;

constexpr QRect SliderPlaces[] = {{278, 189, 145, 20}, {278, 213, 145, 20}, {278, 237, 145, 20}};
constexpr QRect FieldPlaces[] = {{429, 192, 46, 19}, {429, 217, 46, 19}, {429, 242, 46, 19}};
// These are the left edges of the OFF, Low, Medium and High boxes. fitLevelLabels also uses each
// one as the right limit of the label before it.
constexpr int LevelLefts[TLightOptionForm::Levels] = {256, 297, 341, 408};
constexpr int LevelTop = 158;
constexpr QSize LevelBox{20, 20};
// A level's label starts where its box's circle ends.
constexpr int LevelLabelIndent = 18;
constexpr const char* LevelCaptions[TLightOptionForm::Levels] = {"OFF", "Low", "Medium", "High"};
// The chosen level's label is drawn red and the others white; showLevel switches the colours.
const QColor ChosenLevel(255, 0, 0);
const QColor OtherLevel(255, 255, 255);

void textColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

// The font is taken by value, so the caller's font is left as it is.
QFont bolder(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace

TLightOptionForm::TLightOptionForm(TZnForm3* mainWindow, ProgramState& state,
                                   suite::TimerDriver& timers)
    : SkinnedForm(mainWindow, QStringLiteral("LightOptionForm"), QStringLiteral("lightoptskin.ini"),
                  ClientSize),
      state_(state),
      timers_(timers),
      edit_(state.session, [&timers]() -> core::Transfer& { return timers.upToDate(); }) {
    setFont(state.interfaceFont);
    // This placeholder title is replaced by FormCreate with the looked-up caption.
    setWindowTitle(QStringLiteral("LIGHT OPTION"));
    buildPictures();
    buildButtons();
    buildColourControls();
    buildLevels();
    buildPreview();
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // The list box is kept at 1x1 so that it can hold the focus while taking up almost no room.
    ListBox1->setGeometry(17, 340, 1, 1);
    connectHandlers();
    // FormCreate runs last because it changes the fonts and texts of controls that the build steps
    // created.
    FormCreate();
}

// ---- construction -------------------------------------------------------------------------

void TLightOptionForm::buildPictures() {
    Image1 = new ColourFieldPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 120, 470, 188);
    Image2 = new window::NamedPicture(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Image2 keeps showing the unlit logo. Logo, the lit picture, lies over it at the same
    // geometry, and showLogo shows or hides only Logo.
    Image2->setPicture(QStringLiteral("logounlit"));
    Logo = new window::NamedPicture(this);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setPicture(QStringLiteral("logolit"));
    for (window::NamedPicture* picture : {Image2, Logo}) picture->setGeometry(173, 33, 102, 81);
    Logo->hide();
    TntLabel2 = window::PlainText::label(new QLabel(QStringLiteral("LOGO LIGHT OPTION"), this));
    TntLabel2->setObjectName(QStringLiteral("TntLabel2"));
    TntLabel2->move(184, 8);
    DialogControls::whiteText(TntLabel2);
}

void TLightOptionForm::buildButtons() {
    const auto button = [this](const char* name, const char* element, const QRect& geometry) {
        window::SkinButton* made =
            DialogControls::button(this, QString::fromLatin1(name), geometry);
        made->setSkinElement(QString::fromLatin1(element));
        // A press leaves the focus where it is, so the focus move at the release cannot undo the
        // press; the focus then goes to ListBox1.
        made->setFocusPolicy(Qt::NoFocus);
        // The form's eventFilter watches these buttons' releases to send the focus to ListBox1.
        made->installEventFilter(this);
        return made;
    };
    Ledsetbtn = button("Ledsetbtn", "buttonON", QRect(285, 65, 80, 28));
    Ledsetbtn->setText(QStringLiteral("ON"));
    Okbtn = button("Okbtn", "buttonOK", QRect(376, 61, 96, 36));
    Okbtn->setText(QStringLiteral("OK/EXIT"));
    Applybtn = button("Applybtn", "buttonApply", QRect(331, 270, 80, 26));
    Applybtn->setText(QStringLiteral("Apply"));
}

void TLightOptionForm::buildColourControls() {
    const char* names[] = {"Red", "Green", "Blue"};
    window::SkinSlider** sliders[] = {&trcRed, &trcGreen, &trcBlue};
    window::SkinSpinEdit** fields[] = {&Redspinedit, &Greenspinedit, &Bluespinedit};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        auto* slider = new window::SkinSlider(this);
        slider->setObjectName(QStringLiteral("trc%1").arg(QString::fromLatin1(names[i])));
        slider->setGeometry(SliderPlaces[i]);
        slider->setSkinData(&skinData());
        // The sliders take the edit's own bounds, while the spin edits accept more so that typed
        // numbers still reach fieldChanged.
        slider->setRange(core::LightEdit::Darkest, core::LightEdit::Brightest);
        slider->setTracking(true);
        *sliders[i] = slider;
        auto* field = new window::SkinSpinEdit(this);
        field->setObjectName(QStringLiteral("%1spinedit").arg(QString::fromLatin1(names[i])));
        field->setGeometry(FieldPlaces[i]);
        field->setSkinData(&skinData());
        field->setRange(FieldLowest, FieldHighest);
        field->setSingleStep(1);
        field->setMaxLength(FieldDigits);
        *fields[i] = field;
    }
}

void TLightOptionForm::buildLevels() {
    for (int i = 0; i < Levels; ++i) {
        auto* box = new window::SkinCheckRadio(window::SkinCheckRadio::Kind::RadioBox, this);
        box->setObjectName(QStringLiteral("BackLightCRB%1").arg(i));
        box->setGeometry(QRect(QPoint(LevelLefts[i], LevelTop), LevelBox));
        box->setSkinData(&skinData());
        BackLightCRB[static_cast<std::size_t>(i)] = box;
        auto* label = new QLabel(QString::fromLatin1(LevelCaptions[i]), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i));
        label->move(LevelLefts[i] + LevelLabelIndent, LevelTop + 3);
        textColour(label, OtherLevel);
        Label[static_cast<std::size_t>(i)] = label;
    }
}

void TLightOptionForm::buildPreview() {
    Previewpanel = new PreviewPanel(this);
    Previewpanel->setObjectName(QStringLiteral("Previewpanel"));
    Previewpanel->setGeometry(189, 152, 53, 137);
    TntLabel1 = Previewpanel->label();
    TntLabel1->setObjectName(QStringLiteral("TntLabel1"));
    TntLabel1->setText(QStringLiteral("Preview     Color"));
}

void TLightOptionForm::connectHandlers() {
    connect(Ledsetbtn, &QAbstractButton::clicked, this, &TLightOptionForm::LedsetbtnClick);
    connect(Okbtn, &QAbstractButton::clicked, this, &TLightOptionForm::OkbtnClick);
    connect(Applybtn, &QAbstractButton::clicked, this, &TLightOptionForm::ApplybtnClick);
    connect(trcRed, &QAbstractSlider::valueChanged, this, &TLightOptionForm::trcRedChange);
    connect(trcGreen, &QAbstractSlider::valueChanged, this, &TLightOptionForm::trcGreenChange);
    connect(trcBlue, &QAbstractSlider::valueChanged, this, &TLightOptionForm::trcBlueChange);
    connect(Redspinedit, &QDoubleSpinBox::valueChanged, this, &TLightOptionForm::RedspineditChange);
    connect(Greenspinedit, &QDoubleSpinBox::valueChanged, this,
            &TLightOptionForm::GreenspineditChange);
    connect(Bluespinedit, &QDoubleSpinBox::valueChanged, this,
            &TLightOptionForm::BluespineditChange);
    for (window::SkinCheckRadio* box : BackLightCRB)
        connect(box, &QAbstractButton::clicked, this, [this, box] { BackLightCRB0Click(box); });
    Image1->setPressHandler([this](QPoint at) { Image1MouseDown(at); });
    // The listeners go onto the transfer, which outlives this window, and programEnds clears them
    // again.
    core::Transfer& transfer = timers_.upToDate();
    transfer.setPreviewReadyListener([this] { LightReadEnded(); });
    transfer.setJobsListener([this] { followJobs(); });
}

// ---- creation, showing, closing -----------------------------------------------------------

void TLightOptionForm::FormCreate() {
    const window::TextLookup& texts = state_.texts;
    // The form's font turns bold only when the caption's identifier is found in the text table;
    // the title is set either way.
    if (texts.find(CaptionText)) setFont(bolder(font()));
    setWindowTitle(texts.text(CaptionText));
    for (const auto& [button, identifier] : {std::pair{Applybtn, ApplyText}, {Okbtn, OkText}}) {
        // A button takes the interface font only when its text is found, but it is made bold in
        // every case.
        if (texts.find(identifier)) button->setFont(state_.interfaceFont);
        button->setFont(bolder(button->font()));
        button->setText(texts.text(identifier));
    }
    for (const auto& [label, identifier] :
         {std::pair{TntLabel1, PreviewText}, {TntLabel2, HeadingText}}) {
        // Labels become bold only when their text is found, and each is then sized to that text.
        if (texts.find(identifier)) label->setFont(bolder(label->font()));
        label->setText(texts.text(identifier));
        label->adjustSize();
    }
    // The preview's label keeps the width of its band; the others fit their text in the font
    // they now have.
    TntLabel1->setFixedWidth(Previewpanel->width() - 2 * PreviewPanel::BorderWidth);
    // The preview's label breaks between words, so each word must fit its band.
    TntLabel1->setFont(CaptionFit::fitting(
        TntLabel1->font(), TntLabel1->text().split(QLatin1Char(' '), Qt::SkipEmptyParts),
        TntLabel1->width() + 2 * CaptionFit::Spare));
    fitLevelLabels();
}

void TLightOptionForm::fitLevelLabels() {
    // Each level's label ends before the next box; the last before the number fields' edge.
    QFont font = Label[0]->font();
    for (int i = 0; i < Levels; ++i) {
        const int left = LevelLefts[i] + LevelLabelIndent;
        // The widths are: OFF from 274 to 297 (23 pixels), Low 315 to 341 (26), Medium 359 to 408
        // (49), and High 426 to 474, the first field's right edge (48).
        const int right = i + 1 < Levels ? LevelLefts[i + 1] : FieldPlaces[0].right();
        font =
            CaptionFit::fitting(font, {Label[static_cast<std::size_t>(i)]->text()}, right - left);
    }
    for (QLabel* label : Label) {
        label->setFont(font);
        label->adjustSize();
        // Level with the middle of its box in whatever size the type now has.
        label->move(label->x(), LevelTop + (LevelBox.height() - label->height()) / 2);
    }
}

void TLightOptionForm::showEvent(QShowEvent* event) {
    // The base class's show runs first, then FormShow places the window and starts the edit.
    SkinnedForm::showEvent(event);
    FormShow();
}

void TLightOptionForm::FormShow() {
    placeBelowProfileButton(PlaceDx, PlaceDy);
    // The window stays disabled until followJobs reports that the preview can be edited.
    setEnabled(false);
    // edit_.close() in FormClose is the counterpart of this call, reached from done() whatever way
    // the window ends.
    edit_.open();
}

void TLightOptionForm::done(int result) {
    // Accept, reject and Escape all pass through done, so the edit is closed before the dialog
    // finishes by any of them.
    FormClose();
    SkinnedForm::done(result);
}

void TLightOptionForm::FormClose() {
    edit_.close();
}

void TLightOptionForm::programEnds() {
    FormClose();
    core::Transfer& transfer = timers_.upToDate();
    // Empty listeners stop the longer-lived transfer from calling into this window after the
    // program ends.
    transfer.setPreviewReadyListener({});
    transfer.setJobsListener({});
}

void TLightOptionForm::followJobs() {
    // The window stays as it is while hidden; shown, it is usable only while the preview is.
    if (isVisible()) setEnabled(timers_.transfer().previewEditable());
}

void TLightOptionForm::LightReadEnded() {
    // The readings are taken first so that the three show steps below display the new values.
    edit_.takeReadings();
    showColour();
    showLogo();
    showLevel();
}

// ---- buttons ------------------------------------------------------------------------------

void TLightOptionForm::LedsetbtnClick() {
    edit_.switchLogo();
    // The button's text and the lit logo are updated to the state the switch produced.
    showLogo();
}

void TLightOptionForm::OkbtnClick() {
    // The values are stored before accept, because accept runs done and so FormClose, which closes
    // the edit.
    edit_.store();
    accept();
}

void TLightOptionForm::ApplybtnClick() {
    // Apply leaves the window open.
    edit_.apply();
}

void TLightOptionForm::OkbtnMouseUp() {
    ListBox1->setFocus();
}

bool TLightOptionForm::eventFilter(QObject* watched, QEvent* event) {
    const bool button = watched == Ledsetbtn || watched == Okbtn || watched == Applybtn;
    // A release on any of the three buttons moves the focus at once; the event then goes on to the
    // base filter.
    if (button && event->type() == QEvent::MouseButtonRelease) OkbtnMouseUp();
    return SkinnedForm::eventFilter(watched, event);
}

// ---- colour -------------------------------------------------------------------------------

void TLightOptionForm::trcRedChange() {
    sliderChanged(Component::Red, trcRed, Redspinedit);
}

void TLightOptionForm::trcGreenChange() {
    sliderChanged(Component::Green, trcGreen, Greenspinedit);
}

void TLightOptionForm::trcBlueChange() {
    sliderChanged(Component::Blue, trcBlue, Bluespinedit);
}

void TLightOptionForm::sliderChanged(Component component, const window::SkinSlider* slider,
                                     window::SkinSpinEdit* field) {
    // The edit is updated first, and the preview is drawn from the edit's colour rather than from
    // the raw slider value.
    edit_.slide(component, slider->value());
    const core::LightColour& colour = edit_.colour();
    Previewpanel->setColour(QColor(colour.red, colour.green, colour.blue));
    // Setting the field fires fieldChanged, which sets this slider back. A slider sends
    // valueChanged only when its value really changes, so the round trip ends once both agree.
    field->setValue(slider->value());
}

void TLightOptionForm::RedspineditChange() {
    fieldChanged(Component::Red, Redspinedit, trcRed);
}

void TLightOptionForm::GreenspineditChange() {
    fieldChanged(Component::Green, Greenspinedit, trcGreen);
}

void TLightOptionForm::BluespineditChange() {
    fieldChanged(Component::Blue, Bluespinedit, trcBlue);
}

void TLightOptionForm::fieldChanged(Component component, window::SkinSpinEdit* field,
                                    window::SkinSlider* slider) {
    // Both controls are set from what edit_.type returns, so a typed number the edit adjusts is
    // replaced in the field as well as on the slider.
    const core::LightEdit::Typed shown = edit_.type(component, field->value());
    field->setValue(shown.field);
    slider->setValue(shown.slider);
}

void TLightOptionForm::Image1MouseDown(QPoint at) {
    // The controls are refreshed only when pick reports that it took a colour from that position.
    if (edit_.pick(at.x(), at.y())) showColour();
}

void TLightOptionForm::showColour() {
    // Copied first: each slider's change reads the edit's colour back.
    const core::LightColour colour = edit_.colour();
    trcRed->setValue(colour.red);
    trcGreen->setValue(colour.green);
    trcBlue->setValue(colour.blue);
    // The preview is set again here because a slider whose value did not change sends no signal,
    // and the preview would otherwise keep an older colour.
    Previewpanel->setColour(QColor(colour.red, colour.green, colour.blue));
}

// ---- logo light and level -----------------------------------------------------------------

void TLightOptionForm::showLogo() {
    // The button's text follows the current state of the logo light. It switches to the interface
    // font only when that text is found.
    const int identifier = edit_.logoOn() ? LogoOnText : LogoOffText;
    if (state_.texts.find(identifier)) Ledsetbtn->setFont(state_.interfaceFont);
    Ledsetbtn->setText(state_.texts.text(identifier));
    Logo->setVisible(edit_.logoOn());
}

void TLightOptionForm::BackLightCRB0Click(const window::SkinCheckRadio* sender) {
    for (std::size_t level = 0; level < BackLightCRB.size(); ++level) {
        // The sender is matched by pointer, and its index 0..3 is the level. A sender that is not
        // among the boxes chooses nothing, but the levels are still shown again.
        if (BackLightCRB[level] == sender) edit_.chooseLevel(static_cast<std::uint8_t>(level));
    }
    showLevel();
}

void TLightOptionForm::showLevel() {
    const std::size_t level = edit_.level();
    for (std::size_t i = 0; i < Label.size(); ++i)
        textColour(Label[i], i == level ? ChosenLevel : OtherLevel);
    // edit_.level() indexes BackLightCRB directly, so it must be 0..3. All four boxes are
    // repainted so their skins show the current check states.
    BackLightCRB[level]->setChecked(true);
    for (window::SkinCheckRadio* box : BackLightCRB) box->update();
}

}  // namespace stormcrest
