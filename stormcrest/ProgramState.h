#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/EditSession.h"
#include "core/KeyboardModel.h"
#include "suite/LanguageFile.h"

namespace stormcrest {

// What every window of the program shares: the model, the language file and the interface
// font, and the three texts kept at start-up.
struct ProgramState {
    ProgramState() { session.selectProfile(0); }

    // nullopt when there is no language file, or the string is missing or empty.
    std::optional<QString> lookup(std::int32_t identifier) const;
    // The string, or an empty text.
    QString text(std::int32_t identifier) const { return lookup(identifier).value_or(QString()); }

    core::KeyboardModel model;
    core::EditSession session{model};
    suite::LanguageFile language;
    QFont interfaceFont;
    // Strings 37 (the read-back caption), 35 and 36 (the macro rows' press and release words).
    QString loadingCaption;
    QString pressWord;
    QString releaseWord;
};

}  // namespace stormcrest
