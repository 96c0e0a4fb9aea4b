// Feeds arbitrary text to stormctl's JSON reader the way `stormctl build` does. The text must be
// refused as malformed JSON or as a bad value, or give a document that builds into a file of
// bounded size; what the reader takes must also survive the way back out through dump.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "stormctl/FileDecoder.h"
#include "stormctl/InputError.h"
#include "stormctl/JsonDecoder.h"
#include "stormctl/JsonEncoder.h"
#include "stormctl/JsonFormat.h"

namespace {

using stormctl::JsonDecoder;

// Every value the reader takes lies within what the file holds, so its canonical file reads back
// as the same document: build would refuse it as conflicting otherwise.
void checkCanonicalFile(const stormctl::Document& document) {
    const auto reread = stormctl::FileDecoder::decode(document.serialize());
    if (!reread.document || reread.document->normalized() != document) std::abort();
}

void checkBuild(const JsonDecoder::Decoded& decoded) {
    auto bytes = decoded.document.serialize();
    decoded.residue.applyTo(bytes);
    if (bytes.size() > stormctl::json_format::MaxFileSize) std::abort();
}

// What dump writes for the document, the reader takes again as the same document.
void checkDumpReadsBack(const JsonDecoder::Decoded& decoded) {
    const auto dumped = stormctl::JsonEncoder::encode(decoded.document, decoded.residue).dump(2);
    try {
        const auto again = JsonDecoder::fromText(dumped);
        if (again.document != decoded.document || again.residue.runs() != decoded.residue.runs())
            std::abort();
    } catch (const stormctl::InputError&) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // Malformed, too deep or too large text is refused as bad input as well.
        const auto decoded = JsonDecoder::fromText(text);
        checkCanonicalFile(decoded.document);
        checkBuild(decoded);
        checkDumpReadsBack(decoded);
    } catch (const stormctl::InputError&) {
    }
    return 0;
}
