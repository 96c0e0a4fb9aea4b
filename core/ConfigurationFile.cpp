/*
 * Reads and writes store and profile configuration files. Both kinds hold a header, one 16-bit
 * function code per slot, fixed-size key records from RecordsOffset, then bindings and lighting as
 * 32-bit little-endian values. Only the counts differ, and makeLayout derives every offset from
 * them. parse checks the length and header before decoding into an image; serialize writes a
 * zero-filled buffer of the layout's size from an image.
 */
#include "core/ConfigurationFile.h"

#include "core/ByteReader.h"
#include "core/ByteWriter.h"
#include "core/FileHeader.h"
#include "core/TKeyboardConfig.h"

namespace stormcrest::core {
namespace {

constexpr ConfigurationFile::Layout makeLayout(std::size_t slots, std::size_t bindings,
                                               std::size_t lighting) {
    // Bindings follow the last record and lighting follows the bindings, four bytes each: with 20
    // bindings the lighting starts 80 bytes after the bindings.
    const std::size_t bindingsOffset =
        ConfigurationFile::RecordsOffset + slots * StoredKeyRecord::Size;
    const std::size_t lightingOffset = bindingsOffset + 4 * bindings;
    return {slots,          bindings,       lighting,
            bindingsOffset, lightingOffset, lightingOffset + 4 * lighting};
}

// The store's binding and lighting counts are five times those of the profile file.
constexpr auto StoreLayout = makeLayout(TotalSlotCount, 20, 25);
constexpr auto ProfileLayout = makeLayout(SlotCount, 4, 5);
// These asserts pin the derived offsets and sizes, so a change to the record size or the counts
// fails to compile instead of silently shifting the format.
static_assert(StoreLayout.bindingsOffset == 116768 && StoreLayout.lightingOffset == 116848);
static_assert(StoreLayout.size == ConfigurationFile::StoreFileSize);
static_assert(ProfileLayout.bindingsOffset == 23584 && ProfileLayout.lightingOffset == 23600);
static_assert(ProfileLayout.size == ConfigurationFile::ProfileFileSize);

std::size_t recordOffset(std::size_t index) {
    return ConfigurationFile::RecordsOffset + index * StoredKeyRecord::Size;
}

}  // namespace

ConfigurationFile::Layout ConfigurationFile::layout(ConfigurationFileKind kind) {
    return kind == ConfigurationFileKind::Store ? StoreLayout : ProfileLayout;
}

ConfigurationImage ConfigurationImage::empty(ConfigurationFileKind kind) {
    const auto shape = ConfigurationFile::layout(kind);
    ConfigurationImage image;
    image.kind = kind;
    image.slots.resize(shape.slotCount);
    image.bindings.resize(shape.bindingCount);
    image.lighting.resize(shape.lightingCount);
    return image;
}

ConfigurationFile::Parsed ConfigurationFile::parse(ConfigurationFileKind kind,
                                                   std::span<const std::uint8_t> bytes) {
    const Layout shape = layout(kind);
    // Longer inputs are accepted, and the bytes past the layout's size are ignored.
    if (bytes.size() < shape.size) return {std::nullopt, FileFault::TooShort};
    if (!FileHeader::matches(FileHeader::configuration(), bytes)) {
        return {std::nullopt, FileFault::WrongHeader};
    }
    const ByteReader reader(bytes);
    ConfigurationImage image = ConfigurationImage::empty(kind);
    for (std::size_t i = 0; i < shape.slotCount; ++i) {
        // Slot i's function code sits at FunctionTableOffset + 2i, and its record sits at
        // RecordsOffset + i times the record size.
        image.slots[i].functionCode = reader.u16(FunctionTableOffset + 2 * i);
        image.slots[i].stored =
            StoredKeyRecord::decode(bytes.subspan(recordOffset(i), StoredKeyRecord::Size));
    }
    for (std::size_t i = 0; i < shape.bindingCount; ++i) {
        // Bindings and lighting are read as signed values and kept whole, so values outside a byte
        // reach the image unchanged.
        image.bindings[i] = reader.i32(shape.bindingsOffset + 4 * i);
    }
    for (std::size_t i = 0; i < shape.lightingCount; ++i) {
        image.lighting[i] = reader.i32(shape.lightingOffset + 4 * i);
    }
    return {std::move(image), FileFault::None};
}

std::vector<std::uint8_t> ConfigurationFile::serialize(const ConfigurationImage& image) {
    const Layout shape = layout(image.kind);
    // The zero fill leaves as zeros every region the image does not cover.
    std::vector<std::uint8_t> bytes(shape.size, 0);
    std::span<std::uint8_t> out(bytes);
    ByteWriter writer(out);
    FileHeader::write(FileHeader::configuration(), out);
    // Each loop is bounded by both counts: an image with fewer entries than the layout leaves the
    // rest zero, and extra entries are not written.
    for (std::size_t i = 0; i < shape.slotCount && i < image.slots.size(); ++i) {
        writer.u16(FunctionTableOffset + 2 * i, image.slots[i].functionCode);
        image.slots[i].stored.encode(out.subspan(recordOffset(i), StoredKeyRecord::Size));
    }
    for (std::size_t i = 0; i < shape.bindingCount && i < image.bindings.size(); ++i) {
        writer.i32(shape.bindingsOffset + 4 * i, image.bindings[i]);
    }
    for (std::size_t i = 0; i < shape.lightingCount && i < image.lighting.size(); ++i) {
        writer.i32(shape.lightingOffset + 4 * i, image.lighting[i]);
    }
    return bytes;
}

}  // namespace stormcrest::core
