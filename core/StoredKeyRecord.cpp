/*
 * Packs a key slot into its fixed store layout and back. The record bytes come first, then the
 * name and the launch path as 16-bit units at fixed offsets, with every unused byte zero.
 */
#include "core/StoredKeyRecord.h"

#include <algorithm>
#include <string>

#include "core/ByteReader.h"
#include "core/ByteWriter.h"

namespace stormcrest::core {
namespace {

template <std::size_t Units>
void encodeText(const Utf16Field<Units>& field, std::span<std::uint8_t> out, std::size_t offset) {
    ByteWriter writer(out);
    const auto text = field.view();
    // Writes only the text's units; the zero fill done earlier by encode supplies the terminator
    // and the padding.
    for (std::size_t i = 0; i < text.size(); ++i) writer.u16(offset + 2 * i, text[i]);
}

template <std::size_t Units>
Utf16Field<Units> decodeText(std::span<const std::uint8_t> in, std::size_t offset) {
    const ByteReader reader(in);
    std::u16string text;
    for (std::size_t i = 0; i < Units; ++i) {
        const char16_t unit = reader.u16(offset + 2 * i);
        // A zero unit ends the text; a field with none is read for all its units.
        if (unit == 0) break;
        text.push_back(unit);
    }
    return Utf16Field<Units>(text);  // cuts an unterminated text to the capacity
}

}  // namespace

void StoredKeyRecord::encode(std::span<std::uint8_t> out) const {
    // Out must hold at least Size bytes; clearing it first leaves every byte past the record and
    // the texts zero.
    std::fill_n(out.begin(), Size, std::uint8_t{0});
    std::copy(record.bytes.begin(), record.bytes.end(), out.begin());
    encodeText(name, out, NameOffset);
    encodeText(launchPath, out, PathOffset);
}

StoredKeyRecord StoredKeyRecord::decode(std::span<const std::uint8_t> in) {
    StoredKeyRecord result;
    std::copy_n(in.begin(), TKeyRecord::Size, result.record.bytes.begin());
    result.name = decodeText<256>(in, NameOffset);
    result.launchPath = decodeText<512>(in, PathOffset);
    return result;
}

}  // namespace stormcrest::core
