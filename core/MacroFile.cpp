/*
 * Reads and writes a macro file: a fixed header, a 16-bit value of 1 at SecondBlockOffset, and one
 * stored key record with its name at SlotImageOffset. Serialize builds all of this in a
 * zero-filled buffer of Size bytes.
 */
#include "core/MacroFile.h"

#include "core/ByteWriter.h"
#include "core/FileHeader.h"
#include "core/StoredKeyRecord.h"

namespace stormcrest::core {

// The stored record must end exactly at the end of the file.
static_assert(MacroFile::SlotImageOffset + StoredKeyRecord::Size == MacroFile::Size);

MacroFile::Parsed MacroFile::parse(std::span<const std::uint8_t> bytes) {
    // Longer input is accepted, and only the first Size bytes are read.
    if (bytes.size() < Size) return {std::nullopt, FileFault::TooShort};
    if (!FileHeader::matches(FileHeader::macro(), bytes))
        return {std::nullopt, FileFault::WrongHeader};
    const auto stored =
        StoredKeyRecord::decode(bytes.subspan(SlotImageOffset, StoredKeyRecord::Size));
    return {Image{stored.record, stored.name}, FileFault::None};
}

std::vector<std::uint8_t> MacroFile::serialize(const Image& image) {
    std::vector<std::uint8_t> bytes(Size, 0);
    std::span<std::uint8_t> out(bytes);
    FileHeader::write(FileHeader::macro(), out);
    ByteWriter(out).u16(SecondBlockOffset, 1);
    StoredKeyRecord stored;
    stored.record = image.record;
    stored.name = image.name;
    stored.encode(out.subspan(SlotImageOffset, StoredKeyRecord::Size));
    return bytes;
}

}  // namespace stormcrest::core
