/*
 * Chooses a file dialog's icons and type names only from QFileInfo's folder and executable flags.
 */
#include "stormcrest/PlainFileIcons.h"

namespace stormcrest {

QIcon PlainFileIcons::icon(const QFileInfo& info) const {
    return icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
}

QString PlainFileIcons::type(const QFileInfo& info) const {
    // The type names are fixed English words.
    if (info.isDir()) return QStringLiteral("Folder");
    return info.isExecutable() ? QStringLiteral("Program") : QStringLiteral("File");
}

}  // namespace stormcrest
