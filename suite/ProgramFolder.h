#pragma once

#include <QString>

namespace suite {

// The folder the programs keep their own files in (skins, the pop-up's pictures): the suite's
// data folder beside the folder of the program's file, with a trailing separator.
class ProgramFolder {
  public:
    static QString path();
    static QString skinFile(const QString& name) { return path() + QStringLiteral("skin/") + name; }
};

}  // namespace suite
