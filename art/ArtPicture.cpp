#include "art/ArtPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <map>
#include <memory>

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

QSvgRenderer* ArtPicture::renderer(const QString& name) {
    // The pictures are compiled in and never change, so each is parsed once.
    static std::map<QString, std::unique_ptr<QSvgRenderer>> parsed;
    auto found = parsed.find(name);
    if (found == parsed.end()) {
        std::unique_ptr<QSvgRenderer> loaded;
        // A name with no picture is answered quietly, not with the renderer's warning.
        if (exists(name)) loaded = std::make_unique<QSvgRenderer>(resourcePath(name));
        if (loaded != nullptr && !loaded->isValid()) loaded.reset();
        found = parsed.emplace(name, std::move(loaded)).first;
    }
    return found->second.get();
}

QSize ArtPicture::size(const QString& name) {
    const QSvgRenderer* svg = renderer(name);
    return svg != nullptr ? svg->defaultSize() : QSize();
}

void ArtPicture::paint(QPainter& painter, const QRectF& target, const QString& name) {
    if (QSvgRenderer* svg = renderer(name)) svg->render(&painter, target);
}

QPixmap ArtPicture::pixmap(const QString& name, QSize logicalSize, qreal devicePixelRatio) {
    QSvgRenderer* svg = renderer(name);
    if (svg == nullptr || logicalSize.isEmpty()) return {};
    const QSize devicePixels(static_cast<int>(std::ceil(logicalSize.width() * devicePixelRatio)),
                             static_cast<int>(std::ceil(logicalSize.height() * devicePixelRatio)));
    QPixmap pixmap(devicePixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    svg->render(&painter, QRectF(QPointF(0, 0), devicePixels));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace art
