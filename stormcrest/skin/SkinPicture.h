#pragma once

#include <QImage>
#include <QMargins>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

namespace stormcrest::skin {

// A skin element's picture: an SVG drawn as vectors at paint time, so it is crisp at any screen
// scale, or a bitmap for skins made of PNG files. Copies share the loaded picture.
class SkinPicture {
  public:
    SkinPicture() = default;
    explicit SkinPicture(QImage raster);
    explicit SkinPicture(std::shared_ptr<QSvgRenderer> vector);

    // An ".svg" file is read as vectors, anything else as a bitmap; nullopt when unreadable.
    static std::optional<SkinPicture> load(const QString& path);

    bool isNull() const;
    bool isVector() const { return vector_ != nullptr; }
    // The size the picture was drawn for, in pixels.
    QSize size() const;

    // Draws the picture over target. Non-zero slices keep that much of each edge unstretched
    // (corners keep their shape); only the middle is stretched.
    void paint(QPainter& painter, const QRectF& target, const QMargins& slices = {}) const;

  private:
    void paintPart(QPainter& painter, const QRectF& source, const QRectF& target) const;

    QImage raster_;
    std::shared_ptr<QSvgRenderer> vector_;
};

}  // namespace stormcrest::skin
