/*
 * Reads a bitmap's format and size from its header with QImageReader, and refuses anything outside
 * a fixed list of raster formats or larger than a pixel limit. Only then does QImage decode the
 * bytes. decode calls measure with PixelBudget and passes the measured format on, so the decoder
 * cannot settle on another format.
 */
#include "window/BoundedBitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <QSize>
#include <algorithm>
#include <array>
#include <string_view>

namespace window {
namespace {

constexpr std::array<std::string_view, 18> BitmapFormats = {
    "png", "jpeg", "jpg", "bmp",  "gif",  "ppm", "pgm", "pbm",  "xbm",
    "xpm", "ico",  "cur", "webp", "tiff", "tif", "tga", "wbmp", "icns"};

bool isBitmapFormat(const QByteArray& format) {
    // Compared as a byte view, so a format name matches only when it is spelled exactly as in the
    // list.
    const std::string_view name(format.constData(), static_cast<std::size_t>(format.size()));
    return std::find(BitmapFormats.begin(), BitmapFormats.end(), name) != BitmapFormats.end();
}

}  // namespace

std::optional<BoundedBitmap::Measure> BoundedBitmap::measure(const QByteArray& bytes,
                                                             std::int64_t maxPixels) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    const QByteArray found = reader.format();
    if (!isBitmapFormat(found)) return std::nullopt;
    const QSize size = reader.size();
    // A header that yields no valid, non-empty size is refused instead of being decoded to find
    // out.
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    // Widened before multiplying: 70000 by 70000 is 4.9 billion, beyond an int.
    const std::int64_t pixels = static_cast<std::int64_t>(size.width()) * size.height();
    // The limit is inclusive: exactly 4096 by 4096 passes PixelBudget.
    if (pixels > maxPixels) return std::nullopt;
    return Measure{found, pixels};
}

QImage BoundedBitmap::decode(const QByteArray& bytes) {
    const auto measured = measure(bytes, PixelBudget);
    if (!measured) return {};
    // Decoded as the format it was measured as, so that what was measured is what is decoded.
    return QImage::fromData(bytes, measured->format.constData());
}

}  // namespace window
