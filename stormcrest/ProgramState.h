#pragma once

#include <QFont>
#include <QString>

#include "core/EditSession.h"
#include "core/KeyboardModel.h"
#include "window/TextLookup.h"

namespace stormcrest {

// What every window of the program shares: the model, the texts of the language file and the
// interface font, and the three texts kept at start-up.
struct ProgramState {
    ProgramState() { session.selectProfile(0); }

    core::KeyboardModel model;
    core::EditSession session{model};
    window::TextLookup texts;
    QFont interfaceFont;
    // Strings 37 (the read-back caption), 35 and 36 (the macro rows' press and release words).
    QString loadingCaption;
    QString pressWord;
    QString releaseWord;
};

}  // namespace stormcrest
