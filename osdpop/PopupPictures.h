#pragma once

#include <QImage>
#include <QString>

#include "core/OsdSign.h"

namespace osdpop {

// The pop-up's pictures: the file the user may have replaced in the installed folder, else the
// built-in one; drawn at the pop-up's size with their transparency.
class PopupPictures {
  public:
    explicit PopupPictures(QString folder) : folder_(std::move(folder)) {}

    static QString nameOf(stormcrest::core::OsdSign sign);
    // The installed folder's "osd/" beside the programs.
    static QString installedFolder();
    QImage picture(stormcrest::core::OsdSign sign) const;
    // The picture's file in the folder; empty where there is none and the built-in one is used.
    QString file(stormcrest::core::OsdSign sign) const;

  private:
    QString folder_;
};

}  // namespace osdpop
