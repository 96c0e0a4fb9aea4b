#include "stormcrest/skin/SkinPicture.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <utility>

namespace stormcrest::skin {
namespace {

// Edges of the three columns (or rows) of a sliced picture: start, end of the first band,
// start of the last band, end.
std::array<qreal, 4> bands(qreal start, qreal length, qreal first, qreal last) {
    // A control smaller than both edges together shrinks them alike.
    const qreal scale = first + last > length ? length / (first + last) : 1.0;
    return {start, start + first * scale, start + length - last * scale, start + length};
}

}  // namespace

SkinPicture::SkinPicture(QImage raster) : raster_(std::move(raster)) {}

SkinPicture::SkinPicture(std::shared_ptr<QSvgRenderer> vector) : vector_(std::move(vector)) {}

std::optional<SkinPicture> SkinPicture::load(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("svg")) {
        // Read as vectors: a bitmap made from it would blur on a scaled screen.
        auto renderer = std::make_shared<QSvgRenderer>(path);
        if (!renderer->isValid()) return std::nullopt;
        return SkinPicture(std::move(renderer));
    }
    QImage image(path);
    if (image.isNull()) return std::nullopt;
    return SkinPicture(std::move(image));
}

bool SkinPicture::isNull() const {
    return vector_ == nullptr && raster_.isNull();
}

QSize SkinPicture::size() const {
    if (vector_ != nullptr) return vector_->defaultSize();
    return raster_.size();
}

void SkinPicture::paint(QPainter& painter, const QRectF& target, const QMargins& slices) const {
    if (isNull() || target.isEmpty()) return;
    const QRectF source = vector_ != nullptr ? vector_->viewBoxF() : QRectF(raster_.rect());
    if (slices.isNull()) {
        paintPart(painter, source, target);
        return;
    }
    const auto sourceX = bands(source.left(), source.width(), slices.left(), slices.right());
    const auto sourceY = bands(source.top(), source.height(), slices.top(), slices.bottom());
    const auto targetX = bands(target.left(), target.width(), slices.left(), slices.right());
    const auto targetY = bands(target.top(), target.height(), slices.top(), slices.bottom());
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const QRectF from(QPointF(sourceX[column], sourceY[row]),
                              QPointF(sourceX[column + 1], sourceY[row + 1]));
            const QRectF to(QPointF(targetX[column], targetY[row]),
                            QPointF(targetX[column + 1], targetY[row + 1]));
            if (!from.isEmpty() && !to.isEmpty()) paintPart(painter, from, to);
        }
    }
}

void SkinPicture::paintPart(QPainter& painter, const QRectF& source, const QRectF& target) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (vector_ == nullptr) {
        painter.drawImage(target, raster_, source);
    } else {
        // The renderer maps its view box onto the target; what lies outside the part is clipped.
        const QRectF whole = vector_->viewBoxF();
        painter.setClipRect(target, Qt::IntersectClip);
        vector_->setViewBox(source);
        vector_->render(&painter, target);
        vector_->setViewBox(whole);
    }
    painter.restore();
}

}  // namespace stormcrest::skin
