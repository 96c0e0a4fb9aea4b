/*
 * Builds the progress dialog: a row of skin segment pictures inside a skin frame, with a
 * QProgressBar under them coloured from the same skin elements. Callers drive it through setRange,
 * setPosition, stepIt and setSegmentVisible. setRange also stores the step that later stepIt calls
 * add. Its close() only hides it, and the window manager's close is ignored, so only a caller can
 * take it off screen and it can be shown again.
 */
#include "stormcrest/TForm6Loading.h"

#include <QCloseEvent>
#include <QPalette>
#include <algorithm>

namespace stormcrest {
namespace {

constexpr int CaptionText = 34;
constexpr int PlaceDy = 160;
constexpr int FirstSegmentX = 32;
constexpr int SegmentPitch = 41;
constexpr QSize ClientSize{405, 72};
constexpr QRect FrameGeometry{24, 8, 342, 26};
constexpr QSize BarSize{342, 17};

// The step counter under the segments' frame, as wide, midway between it and the lower edge:
// wholly inside the client area.
constexpr QRect barGeometry() {
    // The frame ends at row 8 + 26 - 1 = 33, so below is 34. The bar's top is 34 + (72 - 34 - 17)
    // / 2 = 44, and it covers rows 44 to 60 of the 72-high client area.
    const int below = FrameGeometry.bottom() + 1;
    return {
        QPoint(FrameGeometry.left(), below + (ClientSize.height() - below - BarSize.height()) / 2),
        BarSize};
}

// The step counter in the skin's colours: the frame's inside, and the segments' light.
void colourLikeTheSegments(QProgressBar& bar, const window::SkinData& skin) {
    QPalette colours = bar.palette();
    const QColor groove =
        skin.elementOrNeutral(QStringLiteral("progressframe")).look(window::SkinState::Normal).fill;
    const QColor light = skin.elementOrNeutral(QStringLiteral("progresssegment"))
                             .look(window::SkinState::Normal)
                             .fill;
    // An invalid colour means the skin element gave no fill, and then the palette's own colour
    // stays.
    if (groove.isValid()) colours.setColor(QPalette::Base, groove);
    if (light.isValid()) colours.setColor(QPalette::Highlight, light);
    bar.setPalette(colours);
}

window::SkinBackground* picture(SkinnedForm* form, const QString& name, const QString& element,
                                const QRect& geometry) {
    auto* image = new window::SkinBackground(form);
    image->setObjectName(name);
    image->setGeometry(geometry);
    image->setSkinData(&form->skinData());
    image->setSkinElement(element);
    return image;
}

}  // namespace

TForm6Loading::TForm6Loading(TZnForm3* mainWindow, const ProgramState& state)
    : SkinnedForm(mainWindow, QStringLiteral("Form6Loading"), QStringLiteral("skin.ini"),
                  ClientSize),
      Image2(
          picture(this, QStringLiteral("Image2"), QStringLiteral("progressframe"), FrameGeometry)),
      PBar(new QProgressBar(this)) {
    // Segment i starts at x = 32 + 41 * i, so the second (i = 1) starts at 73. Each is 40 wide,
    // which leaves a one-pixel gap between neighbours.
    for (int i = 0; i < SegmentCount; ++i) {
        img[static_cast<std::size_t>(i)] =
            picture(this, QStringLiteral("img%1").arg(i + 1), QStringLiteral("progresssegment"),
                    QRect(FirstSegmentX + SegmentPitch * i, 15, 40, 11));
    }
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setGeometry(barGeometry());
    // The range is 0..1000 until a caller's setRange replaces it.
    PBar->setRange(0, 1000);
    PBar->setTextVisible(false);
    colourLikeTheSegments(*PBar, skinData());
    Image2->setVisible(true);
    // Only the first segment starts visible; callers show the rest through setSegmentVisible.
    for (int segment = 2; segment <= SegmentCount; ++segment) setSegmentVisible(segment, false);
    setWindowTitle(state.texts.text(CaptionText));
}

void TForm6Loading::show(bool modal) {
    // Modality is set before showing, so it is already in force when the window appears.
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    QDialog::show();
}

void TForm6Loading::close() {
    // The dialog is hidden rather than closed, so closeEvent's refusal does not block it and the
    // same dialog can be shown for the next transfer.
    hide();
}

void TForm6Loading::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void TForm6Loading::setRange(int minimum, int maximum, int step) {
    PBar->setRange(minimum, maximum);
    step_ = step;
}

void TForm6Loading::setPosition(int position) {
    PBar->setValue(position);
}

void TForm6Loading::stepIt() {
    // The value stops at the maximum: from 0 with a range of 0..1000 and a step of 300, four calls
    // give 300, 600, 900 and then 1000.
    PBar->setValue(std::min(PBar->value() + step_, PBar->maximum()));
}

void TForm6Loading::setSegmentVisible(int segment, bool visible) {
    // Numbers outside 1..SegmentCount are ignored instead of indexing outside img.
    if (segment < 1 || segment > SegmentCount) return;
    img[static_cast<std::size_t>(segment - 1)]->setVisible(visible);
}

void TForm6Loading::showEvent(QShowEvent* event) {
    placeBelowProfileButton(0, PlaceDy);
    SkinnedForm::showEvent(event);
}

}  // namespace stormcrest
