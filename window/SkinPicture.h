#pragma once

#include <QImage>
#include <QMargins>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>

#include "window/LazySvg.h"

class QPainter;

namespace window {

// A skin element's picture: an SVG drawn as vectors at paint time, so it is crisp at any screen
// scale, or a bitmap for skins made of PNG files. Copies share the loaded picture.
class SkinPicture {
  public:
    // Far above any control's picture; a name that leads to something endless is refused.
    static constexpr std::size_t ReadLimit = 16 * 1024 * 1024;

    SkinPicture() = default;
    explicit SkinPicture(QImage raster);
    explicit SkinPicture(std::shared_ptr<const LazySvg> vector);

    // An ".svg" file is read as vectors, anything else as a bitmap; nullopt when the file cannot
    // be read (or is no bitmap, or one larger than BoundedBitmap::PixelBudget). An SVG's
    // text is parsed when first drawn or measured; the images it names are read only from inside
    // skinFolder (by default the picture's own folder).
    static std::optional<SkinPicture> load(const QString& path, const QString& skinFolder = {});

    // This picture, or next wherever this one turns out to be unusable.
    SkinPicture orElse(const SkinPicture& next) const;

    bool isNull() const;
    bool isVector() const;
    // The size the picture was drawn for, in pixels.
    QSize size() const;

    // Draws the picture over target. Non-zero slices keep that much of each edge unstretched
    // (corners keep their shape); only the middle is stretched.
    void paint(QPainter& painter, const QRectF& target, const QMargins& slices = {}) const;

  private:
    bool ownIsUsable() const;
    // This picture or the first usable one it falls back on; nullptr when none is.
    const SkinPicture* usable() const;
    void paintPart(QPainter& painter, const QRectF& source, const QRectF& target) const;

    QImage raster_;
    std::shared_ptr<const LazySvg> vector_;
    std::shared_ptr<const SkinPicture> fallback_;
};

}  // namespace window
