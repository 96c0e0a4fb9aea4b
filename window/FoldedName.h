#pragma once

#include <QString>

namespace window {

// Only ASCII letters fold, as in the profile functions the skin files were written for.
inline QString foldedName(const QString& name) {
    QString folded = name;
    for (QChar& unit : folded) {
        if (unit >= u'A' && unit <= u'Z') unit = QChar(unit.unicode() - u'A' + u'a');
    }
    return folded;
}

}  // namespace window
