#include "osdpop/PopupPictures.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "art/ArtPicture.h"
#include "osdpop/PopupPlace.h"
#include "suite/ProgramFolder.h"

namespace osdpop {
namespace {

QImage blank() {
    QImage image(PopupPlace::Side, PopupPlace::Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QString PopupPictures::nameOf(stormcrest::core::OsdSign sign) {
    static constexpr std::array<const char*, stormcrest::core::OsdSignCount> Names{
        "profile1", "profile2", "profile3", "profile4",  "profile5", "playpause",
        "volup",    "voldown",  "pretrack", "netxtrack", "stop"};
    return QString::fromLatin1(Names.at(static_cast<std::size_t>(sign)));
}

QString PopupPictures::installedFolder() {
    return suite::ProgramFolder::path() + QStringLiteral("osd/");
}

QString PopupPictures::file(stormcrest::core::OsdSign sign) const {
    const QString path = folder_ + nameOf(sign) + QStringLiteral(".svg");
    return QFileInfo::exists(path) ? path : QString();
}

QImage PopupPictures::picture(stormcrest::core::OsdSign sign) const {
    const QString name = nameOf(sign);
    QImage image = blank();
    {
        QPainter painter(&image);
        QSvgRenderer replaced;
        if (const QString path = file(sign); !path.isEmpty()) replaced.load(path);
        if (replaced.isValid()) {
            replaced.render(&painter, QRectF(image.rect()));
        } else {
            art::ArtPicture::paint(painter, QRectF(image.rect()), name);
        }
    }
    return image;
}

}  // namespace osdpop
