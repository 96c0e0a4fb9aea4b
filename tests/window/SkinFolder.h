#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>

namespace window::test {

// A throw-away folder for skin files and their pictures.
class SkinFolder {
  public:
    QString path(const QString& relative) const;
    // Writes the file (and the folders above it); returns its path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QString writeSkin(const QString& relative, const QString& text) const;
    // A small PNG of one colour.
    QString writePicture(const QString& relative, const QColor& colour) const;

  private:
    QTemporaryDir folder_;
};

}  // namespace window::test
