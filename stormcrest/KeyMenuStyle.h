#pragma once

#include <QProxyStyle>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace stormcrest {

// Lets a window draw and measure the items of a menu itself; the menu's frame and margins go
// so that the items fill it. A disabled item is drawn dimmed and never as selected.
class KeyMenuStyle : public QProxyStyle {
  public:
    using DrawItem = std::function<void(QPainter& painter, const QRect& rect,
                                        const QString& caption, bool selected)>;
    using MeasureItem = std::function<QSize(const QSize& size)>;

    KeyMenuStyle(DrawItem draw, MeasureItem measure);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

  private:
    DrawItem draw_;
    MeasureItem measure_;
};

}  // namespace stormcrest
