/*
 * Loads a skin picture as a lazily parsed SVG or a decoded bitmap, with reads capped at ReadLimit,
 * and draws it whole or nine-sliced. A picture may carry a chain of fallbacks built by orElse.
 * Every query goes through usable(), which walks that chain to the first picture whose own data
 * can be shown, so isNull, size, isVector and paint all describe the same picture.
 */
#include "window/SkinPicture.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <utility>

#include "platform/posix/BoundedFile.h"
#include "window/BoundedBitmap.h"

namespace window {
namespace {

// Edges of the three columns (or rows) of a sliced picture: start, end of the first band,
// start of the last band, end.
std::array<qreal, 4> bands(qreal start, qreal length, qreal first, qreal last) {
    // A control smaller than both edges together shrinks them alike.
    const qreal scale = first + last > length ? length / (first + last) : 1.0;
    // Example: start 0, length 10, first 8, last 4 gives scale 10/12, so the edges are 0, 6.67,
    // 6.67 and 10, and the middle band is empty.
    return {start, start + first * scale, start + length - last * scale, start + length};
}

}  // namespace

SkinPicture::SkinPicture(QImage raster) : raster_(std::move(raster)) {}

SkinPicture::SkinPicture(std::shared_ptr<const LazySvg> vector) : vector_(std::move(vector)) {}

std::optional<SkinPicture> SkinPicture::load(const QString& path, const QString& skinFolder) {
    const auto read = platform::BoundedFile::read(QFile::encodeName(path).toStdString(), ReadLimit);
    // A read that is not ok ends the load here with nullopt; nothing is decoded.
    if (!read.ok()) return std::nullopt;
    QByteArray bytes(reinterpret_cast<const char*>(read.bytes.data()),
                     static_cast<qsizetype>(read.bytes.size()));
    // The suffix is compared lower-cased, so "Button.SVG" is also read as vectors.
    if (QFileInfo(path).suffix().toLower() == QStringLiteral("svg")) {
        // Read as vectors: a bitmap made from it would blur on a scaled screen.
        const QString folder = skinFolder.isEmpty() ? QFileInfo(path).absolutePath() : skinFolder;
        return SkinPicture(std::make_shared<const LazySvg>(std::move(bytes), path, folder));
    }
    QImage image = BoundedBitmap::decode(bytes);
    if (image.isNull()) return std::nullopt;
    return SkinPicture(std::move(image));
}

SkinPicture SkinPicture::orElse(const SkinPicture& next) const {
    // The fallback goes at the end of the existing chain, so a.orElse(b).orElse(c) tries a, then
    // b, then c. The shared, const chain nodes are rebuilt rather than changed.
    SkinPicture chained = *this;
    chained.fallback_ = fallback_ ? std::make_shared<const SkinPicture>(fallback_->orElse(next))
                                  : std::make_shared<const SkinPicture>(next);
    return chained;
}

bool SkinPicture::ownIsUsable() const {
    // An SVG with no renderer counts as unusable, so the chain moves on to its fallback.
    if (vector_ != nullptr) return vector_->renderer() != nullptr;
    return !raster_.isNull();
}

const SkinPicture* SkinPicture::usable() const {
    if (ownIsUsable()) return this;
    return fallback_ != nullptr ? fallback_->usable() : nullptr;
}

bool SkinPicture::isNull() const {
    return usable() == nullptr;
}

bool SkinPicture::isVector() const {
    const SkinPicture* shown = usable();
    return shown != nullptr && shown->vector_ != nullptr;
}

QSize SkinPicture::size() const {
    const SkinPicture* shown = usable();
    if (shown == nullptr) return {};
    if (shown->vector_ != nullptr) return shown->vector_->renderer()->defaultSize();
    return shown->raster_.size();
}

void SkinPicture::paint(QPainter& painter, const QRectF& target, const QMargins& slices) const {
    const SkinPicture* shown = usable();
    if (shown == nullptr || target.isEmpty()) return;
    // A fallback paints itself, so the source rectangle below comes from the picture actually
    // shown.
    if (shown != this) {
        shown->paint(painter, target, slices);
        return;
    }
    // Slices are in the picture's own units: the SVG view box or the bitmap's pixels.
    const QRectF source =
        vector_ != nullptr ? vector_->renderer()->viewBoxF() : QRectF(raster_.rect());
    if (slices.isNull()) {
        paintPart(painter, source, target);
        return;
    }
    // Source and target are each cut into three bands per axis with the same slice widths, so
    // corners copy one to one and only the middle band stretches.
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
            // A band that shrank to nothing, such as one under a zero slice, is skipped.
            if (!from.isEmpty() && !to.isEmpty()) paintPart(painter, from, to);
        }
    }
}

void SkinPicture::paintPart(QPainter& painter, const QRectF& source, const QRectF& target) const {
    // save and restore keep the hints and the clip from reaching the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (vector_ == nullptr) {
        painter.drawImage(target, raster_, source);
    } else {
        // The renderer maps its view box onto the target; what lies outside the part is clipped.
        QSvgRenderer* renderer = vector_->renderer();
        const QRectF whole = renderer->viewBoxF();
        painter.setClipRect(target, Qt::IntersectClip);
        renderer->setViewBox(source);
        renderer->render(&painter, target);
        // The renderer is shared by every copy, so its view box is put back for the next draw.
        renderer->setViewBox(whole);
    }
    painter.restore();
}

}  // namespace window
