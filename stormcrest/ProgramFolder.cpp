/*
 * Finds the program's data folder from the folder its own file runs from.
 */
#include "stormcrest/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace stormcrest {

QString ProgramFolder::path() {
    const QDir bin(QCoreApplication::applicationDirPath());
    // From /usr/bin this gives /usr/bin/../share/stormcrest, which cleanPath folds to
    // /usr/share/stormcrest before the slash is added.
    return QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/stormcrest"))) +
           QLatin1Char('/');
}

}  // namespace stormcrest
