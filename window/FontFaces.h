#pragma once

#include <QFont>

#include "core/InterfaceFont.h"

namespace window {

// The interface fonts are chosen by their Windows face names; these map them to faces that
// Debian packages, so each language still gets a font that has its script.
class FontFaces {
  public:
    static void installSubstitutes();
    static QFont toQFont(const stormcrest::core::InterfaceFont& font);
};

}  // namespace window
