#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>

namespace window {

// A bitmap in a skin, measured before it is decoded: a file of a few kilobytes can hold a
// picture of gigabytes. Only bitmap formats: an SVG inside would be drawn by a reader that knows
// nothing of the skin's rules for the files it names.
class BoundedBitmap {
  public:
    // Far above any control's picture (a form at 4K is 8 million pixels); four bytes each drawn.
    static constexpr std::int64_t PixelBudget = 4096 * 4096;

    struct Measure {
        QByteArray format;
        std::int64_t pixels = 0;
    };
    // The format and size of the bitmap bytes hold, when its size is known from its header and
    // at most maxPixels; nullopt otherwise. Nothing is decoded.
    static std::optional<Measure> measure(const QByteArray& bytes, std::int64_t maxPixels);
    // The decoded bitmap, or a null image when it is none or larger than PixelBudget.
    static QImage decode(const QByteArray& bytes);
};

}  // namespace window
