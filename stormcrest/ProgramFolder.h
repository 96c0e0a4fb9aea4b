#pragma once

#include <QString>

namespace stormcrest {

// The folder the program keeps its own files in (skins): the suite's data folder beside the
// folder of the program's file, with a trailing separator.
class ProgramFolder {
  public:
    static QString path();
    static QString skinFile(const QString& name) { return path() + QStringLiteral("skin/") + name; }
};

}  // namespace stormcrest
