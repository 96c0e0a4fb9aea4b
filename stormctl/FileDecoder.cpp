#include "stormctl/FileDecoder.h"

#include "core/ConfigurationFile.h"
#include "core/FileHeader.h"
#include "core/MacroFile.h"

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationFile;
using stormcrest::core::ConfigurationFileKind;
using stormcrest::core::FileFault;
using stormcrest::core::FileHeader;
using stormcrest::core::MacroFile;

FileDecoder::Decoded decodeMacro(std::span<const std::uint8_t> bytes) {
    auto parsed = MacroFile::parse(bytes);
    if (!parsed.image) return {std::nullopt, parsed.fault};
    Document document = Document::empty(DocumentKind::Macro);
    document.macro = *parsed.image;
    return {std::move(document), FileFault::None};
}

FileDecoder::Decoded decodeConfiguration(std::span<const std::uint8_t> bytes) {
    // A configuration file is as long as its format or longer; the longer format wins.
    const bool store = bytes.size() >= ConfigurationFile::StoreFileSize;
    auto parsed = ConfigurationFile::parse(
        store ? ConfigurationFileKind::Store : ConfigurationFileKind::Profile, bytes);
    if (!parsed.image) return {std::nullopt, parsed.fault};
    Document document = Document::empty(store ? DocumentKind::Store : DocumentKind::Profile);
    document.configuration = std::move(*parsed.image);
    return {std::move(document), FileFault::None};
}

}  // namespace

FileDecoder::Decoded FileDecoder::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < FileHeader::Size) return {std::nullopt, FileFault::TooShort};
    if (FileHeader::matches(FileHeader::macro(), bytes)) return decodeMacro(bytes);
    if (FileHeader::matches(FileHeader::configuration(), bytes)) return decodeConfiguration(bytes);
    return {std::nullopt, FileFault::WrongHeader};
}

}  // namespace stormctl
