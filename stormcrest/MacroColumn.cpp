/*
 * A list column that paints its background picture and a window of up to VisibleRows rows,
 * starting at firstRow_. Each row has its icon, its text and, for the selected row, a highlight
 * band. It records how many rows the last paint drew. A left press reports the pointer's y to the
 * handler, which can turn it into a row with rowAt.
 */
#include "stormcrest/MacroColumn.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "art/ArtPicture.h"

namespace stormcrest {
namespace {

// Moves the text down slightly from the top of its row.
constexpr int TextDrop = 2;

}  // namespace

MacroColumn::MacroColumn(QWidget* parent, const QString& name, const QString& background)
    : QWidget(parent), background_(background) {
    setObjectName(name);
}

void MacroColumn::setRows(QList<Row> rows) {
    rows_ = std::move(rows);
    update();
}

void MacroColumn::setFirstRow(int row) {
    // Only negative values are clamped. A first row past the end just paints no rows.
    firstRow_ = std::max(0, row);
    update();
}

// std::nullopt clears the highlight; an index not among the shown rows highlights nothing.
void MacroColumn::setSelected(std::optional<int> row) {
    selected_ = row;
    update();
}

void MacroColumn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    art::ArtPicture::paint(painter, rect(), background_);
    painter.setPen(Qt::white);
    int drawn = 0;
    // Stops at whichever comes first: the last row or VisibleRows rows. Each row's top is its
    // position in the window times RowHeight, not its index in the list.
    for (int row = firstRow_; row < rows_.size() && drawn < VisibleRows; ++row, ++drawn) {
        const Row& shown = rows_[row];
        const int top = drawn * RowHeight;
        const QSize icon = art::ArtPicture::size(shown.icon);
        // The highlight is drawn before the icon and the text, so both stay visible on it.
        if (selected_ == row)
            painter.fillRect(QRect(0, top, width(), RowHeight),
                             palette().color(QPalette::Highlight));
        art::ArtPicture::paint(painter, QRectF(QPointF(0, top), QSizeF(icon)), shown.icon);
        // The text starts at half the icon's width plus 4 pixels, so with a wide icon the text
        // overlaps the icon's right half.
        const QRect text(icon.width() / 2 + 4, top + TextDrop, width(), RowHeight - TextDrop);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, shown.text);
    }
    // Set only during painting, so it reflects the last paint rather than the current rows.
    paintedRows_ = drawn;
}

void MacroColumn::mousePressEvent(QMouseEvent* event) {
    // Only the left button is passed on, and only when a handler has been set; the handler gets y,
    // and for example rowAt(40) with first row 3 gives row 5.
    if (event->button() == Qt::LeftButton && pressed_)
        pressed_(static_cast<int>(event->position().y()));
}

}  // namespace stormcrest
