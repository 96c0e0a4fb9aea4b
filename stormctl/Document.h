#pragma once

#include <cstdint>
#include <vector>

#include "core/ConfigurationImage.h"
#include "core/MacroFile.h"

namespace stormctl {

enum class DocumentKind { Store, Profile, Macro };

// What one store, profile or macro file holds, field by field. Only the members that belong to
// the kind are used.
struct Document {
    DocumentKind kind = DocumentKind::Store;
    stormcrest::core::ConfigurationImage configuration{};
    stormcrest::core::MacroFile::Image macro{};

    static Document empty(DocumentKind kind);

    // The document as JSON can carry it: every value out of its range becomes 0 and text is
    // passed through UTF-8, so damaged UTF-16 turns into U+FFFD.
    Document normalized() const;
    std::vector<std::uint8_t> serialize() const;
    // The size of the kind's file; a longer file holds more than its format.
    std::size_t formatSize() const;

    friend bool operator==(const Document&, const Document&) = default;
};

}  // namespace stormctl
