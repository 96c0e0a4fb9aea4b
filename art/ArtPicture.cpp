#include "art/ArtPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

// Resources of a static library are registered by hand, once, before the first lookup.
static void registerArtResources() {
    Q_INIT_RESOURCE(art);
}

namespace art {
namespace {

void ensureRegistered() {
    static const bool registered = [] {
        registerArtResources();
        return true;
    }();
    (void)registered;
}

}  // namespace

QString ArtPicture::resourcePath(const QString& name) {
    ensureRegistered();
    return QStringLiteral(":/art/%1.svg").arg(name);
}

bool ArtPicture::exists(const QString& name) {
    return QFile::exists(resourcePath(name));
}

QSize ArtPicture::size(const QString& name) {
    // A name with no picture is answered quietly, not with the renderer's warning.
    if (!exists(name)) return {};
    const QSvgRenderer renderer(resourcePath(name));
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

void ArtPicture::paint(QPainter& painter, const QRectF& target, const QString& name) {
    if (!exists(name)) return;
    QSvgRenderer renderer(resourcePath(name));
    if (renderer.isValid()) renderer.render(&painter, target);
}

QPixmap ArtPicture::pixmap(const QString& name, QSize logicalSize, qreal devicePixelRatio) {
    if (!exists(name)) return {};
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid() || logicalSize.isEmpty()) return {};
    const QSize devicePixels(static_cast<int>(std::ceil(logicalSize.width() * devicePixelRatio)),
                             static_cast<int>(std::ceil(logicalSize.height() * devicePixelRatio)));
    QPixmap pixmap(devicePixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), devicePixels));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace art
