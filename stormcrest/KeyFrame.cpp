#include "stormcrest/KeyFrame.h"

#include <QPainter>
#include <array>

#include "art/ArtPicture.h"

namespace stormcrest {
namespace {

// The picture's corners, as far as they are round, in its own pixels.
constexpr int CornerReach = 10;

// Edges of a side's three bands: start, end of the first corner, start of the last one, end.
std::array<qreal, 4> bands(qreal start, qreal length) {
    return {start, start + CornerReach, start + length - CornerReach, start + length};
}

}  // namespace

KeyFrame::KeyFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void KeyFrame::frame(const QRect& key, const QString& picture) {
    setGeometry(key.adjusted(-Reach, -Reach, Reach, Reach));
    if (picture == picture_) return;
    picture_ = picture;
    update();
}

// Nine parts, each the whole picture placed so that the part lands on its place, clipped to it.
void KeyFrame::paintEvent(QPaintEvent*) {
    const QSize drawnFor = art::ArtPicture::size(picture_);
    if (drawnFor.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto sourceX = bands(0, drawnFor.width());
    const auto sourceY = bands(0, drawnFor.height());
    const auto targetX = bands(0, width());
    const auto targetY = bands(0, height());
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const qreal scaleX =
                (targetX[column + 1] - targetX[column]) / (sourceX[column + 1] - sourceX[column]);
            const qreal scaleY =
                (targetY[row + 1] - targetY[row]) / (sourceY[row + 1] - sourceY[row]);
            const QRectF whole(targetX[column] - sourceX[column] * scaleX,
                               targetY[row] - sourceY[row] * scaleY, drawnFor.width() * scaleX,
                               drawnFor.height() * scaleY);
            painter.save();
            painter.setClipRect(QRectF(QPointF(targetX[column], targetY[row]),
                                       QPointF(targetX[column + 1], targetY[row + 1])));
            art::ArtPicture::paint(painter, whole, picture_);
            painter.restore();
        }
    }
}

}  // namespace stormcrest
