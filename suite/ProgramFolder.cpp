/*
 * Resolves ../share/stormcrest against the executable's folder, normalises it and appends '/',
 * e.g. /opt/x/bin -> /opt/x/share/stormcrest/.
 */
#include "suite/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace suite {

QString ProgramFolder::path() {
    const QDir bin(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/stormcrest"))) +
           QLatin1Char('/');
}

}  // namespace suite
