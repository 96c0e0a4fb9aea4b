#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "suite/LanguageFile.h"

namespace window {

// The texts of a program's windows by string identifier, from the language file. One rule for
// every window: a string is found only when a language file holds a non-empty value for it; a
// string not found reads as the empty text, except where a window keeps a control's built-in
// text, which then stays.
class TextLookup {
  public:
    // The file the texts come from; find() it before the first lookup.
    suite::LanguageFile& file() { return file_; }
    const suite::LanguageFile& file() const { return file_; }

    // nullopt when the string is not found.
    std::optional<QString> find(std::int32_t identifier) const;
    // For texts a window replaces whether or not the string is there.
    QString text(std::int32_t identifier) const;
    // For texts a window replaces only when the string is there: the built-in text stays.
    QString textOrBuiltIn(std::int32_t identifier) const;
    // What a control shows before, or without, the language file; empty for identifiers that
    // have no built-in text.
    static QString builtIn(std::int32_t identifier);

  private:
    suite::LanguageFile file_;
};

}  // namespace window
