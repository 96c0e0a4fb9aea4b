/*
 * A number spin box that draws itself from a bound skin element and runs its own up and down arrow
 * column in place of the style's buttons. paintEvent draws the element and the arrows at
 * arrowRect, and the mouse handlers hit-test the same rectangles and step the value. hovered_,
 * hoveredArrow_ and heldArrow_, together with focus and enablement, feed skinState and arrowState.
 * These pick both the painted look and the text colour that restyle sets. A number beyond the
 * range can still be typed, and fixup and valueFromText clamp it.
 */
#include "window/SkinSpinEdit.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "window/SkinArrowButton.h"
#include "window/SkinElement.h"

namespace window {
namespace {

constexpr int SmallestArrowWidth = 8;
constexpr int TextIndent = 2;
const QSize PlainSize(60, 20);

}  // namespace

// The binding's callback re-reads the resolved element, so the text colour and the editor's place,
// which depends on the border width, are set again.
SkinSpinEdit::SkinSpinEdit(QWidget* parent)
    : QDoubleSpinBox(parent), binding_(*this, QStringLiteral("spinedit"), [this] {
          restyle();
          placeEditor();
      }) {
    setDecimals(0);
    setFrame(false);
    // The arrows are this control's own; the style draws and finds none.
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Move events then arrive with no button held, so the arrow under the pointer can light up.
    setMouseTracking(true);
    lineEdit()->setFrame(false);
    restyle();
    placeEditor();
}

// Disabled outweighs focus, and focus outweighs hover: a focused field under the pointer is Down.
SkinState SkinSpinEdit::skinState() const {
    if (!isEnabled()) return SkinState::Disabled;
    if (hasFocus()) return SkinState::Down;
    if (hovered_) return SkinState::Hover;
    return SkinState::Normal;
}

SkinState SkinSpinEdit::arrowState(Qt::ArrowType arrow) const {
    const StepEnabled can = stepEnabled();
    // The base spin box reports which ways a step may go, for instance no further up at the
    // maximum.
    const bool blocked = arrow == Qt::UpArrow ? !(can & StepUpEnabled) : !(can & StepDownEnabled);
    if (!isEnabled() || blocked) return SkinState::Disabled;
    if (heldArrow_ == arrow) return SkinState::Down;
    if (hoveredArrow_ == arrow) return SkinState::Hover;
    return SkinState::Normal;
}

int SkinSpinEdit::arrowWidth() const {
    // Three fifths of the height, kept between 8 and half the width: height 20 and width 60 give
    // clamp(12, 8, 30) = 12, while height 10 and width 12 give clamp(6, 8, 8) = 8.
    return std::clamp(height() * 3 / 5, SmallestArrowWidth,
                      std::max(SmallestArrowWidth, width() / 2));
}

// Stacked at the right edge, inside the frame.
QRect SkinSpinEdit::arrowRect(Qt::ArrowType arrow) const {
    const int border = binding_.resolved().borderWidth();
    const QRect column(width() - border - arrowWidth(), border, arrowWidth(),
                       height() - 2 * border);
    // A border of 1 on a 60 by 20 field gives a column at x 47, y 1, 12 wide and 18 high, split
    // into 9 rows each; an odd height gives the extra row to the down arrow.
    const int half = column.height() / 2;
    if (arrow == Qt::UpArrow) return {column.left(), column.top(), column.width(), half};
    if (arrow == Qt::DownArrow)
        return {column.left(), column.top() + half, column.width(), column.height() - half};
    return {};
}

void SkinSpinEdit::setMaxLength(int characters) {
    lineEdit()->setMaxLength(characters);
}

std::optional<double> SkinSpinEdit::typedNumber(const QString& text) const {
    const QString number = text.trimmed();
    const qsizetype point = number.indexOf(locale().decimalPoint());
    // Too many digits after the point means no number: with 0 decimals, "12.5" has its point at
    // index 2, and 4 - 2 - 1 = 1 > 0, so the result is nullopt.
    if (point >= 0 && number.size() - point - 1 > decimals()) return std::nullopt;
    bool ok = false;
    const double parsed = locale().toDouble(number, &ok);
    if (!ok) return std::nullopt;
    return parsed;
}

// A number beyond the range, or a sign on its own, is still being typed: it is kept, and taken
// as the nearest end of the range when the typing ends.
QValidator::State SkinSpinEdit::validate(QString& input, int& position) const {
    const QValidator::State state = QDoubleSpinBox::validate(input, position);
    if (state != QValidator::Invalid) return state;
    const QString typed = input.trimmed();
    if (typed == locale().negativeSign() || typed == locale().positiveSign() || typedNumber(typed))
        return QValidator::Intermediate;
    return QValidator::Invalid;
}

void SkinSpinEdit::fixup(QString& input) const {
    if (const auto number = typedNumber(input)) {
        // With a range of 0 to 100, "150" becomes textFromValue(100), which is "100".
        input = textFromValue(std::clamp(*number, minimum(), maximum()));
        return;
    }
    QDoubleSpinBox::fixup(input);
}

double SkinSpinEdit::valueFromText(const QString& text) const {
    // This clamps the same way as fixup, so a value read from out-of-range text lies within the
    // range.
    if (const auto number = typedNumber(text)) return std::clamp(*number, minimum(), maximum());
    return QDoubleSpinBox::valueFromText(text);
}

QSize SkinSpinEdit::sizeHint() const {
    return PlainSize.expandedTo(QDoubleSpinBox::sizeHint());
}

void SkinSpinEdit::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const SkinElement& element = binding_.resolved();
    element.draw(painter, rect(), skinState());
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow})
        SkinArrowButton::draw(painter, element, arrowRect(arrow), arrow, arrowState(arrow));
}

void SkinSpinEdit::placeEditor() {
    const int border = binding_.resolved().borderWidth();
    // The editor sits left of the arrow column and inside the border, indented 2: a border of 1 on
    // 60 by 20 gives x 3, y 1, 44 wide and 18 high.
    lineEdit()->setGeometry(QRect(border + TextIndent, border,
                                  width() - 2 * border - TextIndent - arrowWidth(),
                                  height() - 2 * border));
}

void SkinSpinEdit::restyle() {
    QPalette palette = lineEdit()->palette();
    const QColor text = binding_.textColour(skinState());
    // Active and Inactive share the state's colour, so the text keeps it when the window loses
    // activation; Disabled always takes the Disabled colour.
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    palette.setColor(QPalette::Disabled, QPalette::Text, binding_.textColour(SkinState::Disabled));
    // The element is the field's background.
    palette.setColor(QPalette::Base, Qt::transparent);
    lineEdit()->setPalette(palette);
}

void SkinSpinEdit::resizeEvent(QResizeEvent* event) {
    QDoubleSpinBox::resizeEvent(event);
    placeEditor();
}

void SkinSpinEdit::changeEvent(QEvent* event) {
    QDoubleSpinBox::changeEvent(event);
    // Enablement changes skinState, so the colour is set again; a style change re-places the
    // editor.
    if (event->type() == QEvent::EnabledChange) restyle();
    if (event->type() == QEvent::StyleChange) placeEditor();
}

Qt::ArrowType SkinSpinEdit::arrowAt(const QPoint& point) const {
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        if (arrowRect(arrow).contains(point)) return arrow;
    }
    return Qt::NoArrow;
}

void SkinSpinEdit::mousePressEvent(QMouseEvent* event) {
    const Qt::ArrowType arrow = arrowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || arrow == Qt::NoArrow) {
        QDoubleSpinBox::mousePressEvent(event);
        return;
    }
    // The press is accepted even on a blocked arrow, so the base does not act on a press there.
    event->accept();
    if (arrowState(arrow) == SkinState::Disabled) return;
    heldArrow_ = arrow;
    stepBy(arrow == Qt::UpArrow ? 1 : -1);
    update();
}

void SkinSpinEdit::mouseMoveEvent(QMouseEvent* event) {
    // While an arrow is held, its hover stays as it was.
    if (heldArrow_ == Qt::NoArrow) setHoveredArrow(arrowAt(event->position().toPoint()));
    QDoubleSpinBox::mouseMoveEvent(event);
}

void SkinSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && heldArrow_ != Qt::NoArrow) {
        heldArrow_ = Qt::NoArrow;
        setHoveredArrow(arrowAt(event->position().toPoint()));
        update();
        event->accept();
        return;
    }
    QDoubleSpinBox::mouseReleaseEvent(event);
}

void SkinSpinEdit::setHoveredArrow(Qt::ArrowType arrow) {
    if (arrow == hoveredArrow_) return;
    hoveredArrow_ = arrow;
    update();
}

void SkinSpinEdit::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    restyle();
    update();
    QDoubleSpinBox::enterEvent(event);
}

void SkinSpinEdit::leaveEvent(QEvent* event) {
    hovered_ = false;
    setHoveredArrow(Qt::NoArrow);
    restyle();
    update();
    QDoubleSpinBox::leaveEvent(event);
}

void SkinSpinEdit::focusInEvent(QFocusEvent* event) {
    // The base runs first, so hasFocus already holds when restyle reads skinState.
    QDoubleSpinBox::focusInEvent(event);
    restyle();
    update();
}

void SkinSpinEdit::focusOutEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusOutEvent(event);
    restyle();
    update();
}

}  // namespace window
