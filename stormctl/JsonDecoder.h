#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "stormctl/Document.h"
#include "stormctl/Residue.h"

namespace stormctl {

// Reads the JSON that dump writes. Every value is checked against its range; a fault throws
// InputError naming the value's path.
class JsonDecoder {
  public:
    struct Decoded {
        Document document;
        Residue residue;
    };

    static Decoded decode(const nlohmann::json& input);
    // The text as build reads it: too large or too deeply nested text is refused before it is
    // parsed whole, and syntax errors are InputErrors ("malformed JSON: ...") too.
    static Decoded fromText(std::string_view text);
};

}  // namespace stormctl
