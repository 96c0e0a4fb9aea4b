/*
 * Keeps test files inside a QTemporaryDir and hands back their full paths. path resolves a
 * relative name inside that folder, and the other methods build on it. write creates any missing
 * parent folders, then stores the bytes. writeSkin stores text as UTF-8, and writePicture saves an
 * 8 by 8 PNG of a single colour. Both write and writePicture throw std::runtime_error when the
 * file cannot be written.
 */
#include "SkinFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <stdexcept>

namespace window::test {

QString SkinFolder::path(const QString& relative) const {
    return folder_.filePath(relative);
}

QString SkinFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString target = path(relative);
    // mkpath creates every missing folder on the way, so a name such as pics/blue.svg works
    // without making pics first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write test file");
    }
    return target;
}

QString SkinFolder::writeSkin(const QString& relative, const QString& text) const {
    return write(relative, text.toUtf8());
}

QString SkinFolder::writePicture(const QString& relative, const QColor& colour) const {
    const QString target = path(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(colour);
    if (!picture.save(target, "PNG")) throw std::runtime_error("cannot write test picture");
    return target;
}

}  // namespace window::test
