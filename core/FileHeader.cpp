/*
 * Keeps the two fixed file headers and writes them into, or checks them against, the first Size
 * bytes of a file buffer.
 */
#include "core/FileHeader.h"

#include "core/ByteReader.h"
#include "core/ByteWriter.h"

namespace stormcrest::core {

const FileHeader::Units& FileHeader::configuration() {
    static const Units header = {u'.', u'Z', u'N', u'3', 0, u'P', 40};
    return header;
}

const FileHeader::Units& FileHeader::macro() {
    static const Units header = {u'.', u'Z', u'N', u'1', 0, u'M', 1};
    return header;
}

void FileHeader::write(const Units& header, std::span<std::uint8_t> out) {
    ByteWriter writer(out);
    // Unit i goes to byte offset 2 * i, so the 16 units fill bytes 0 to 31.
    for (std::size_t i = 0; i < header.size(); ++i) writer.u16(2 * i, header[i]);
}

bool FileHeader::matches(const Units& header, std::span<const std::uint8_t> in) {
    // A buffer shorter than 32 bytes fails before any unit is read.
    if (in.size() < Size) return false;
    const ByteReader reader(in);
    for (std::size_t unit : {0u, 1u, 2u, 3u, 5u}) {
        if (reader.u16(2 * unit) != header[unit]) return false;
    }
    return true;
}

}  // namespace stormcrest::core
