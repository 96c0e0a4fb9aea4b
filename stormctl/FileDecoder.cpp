#include "stormctl/FileDecoder.h"

#include "core/ConfigurationFile.h"
#include "core/FileHeader.h"
#include "core/MacroFile.h"

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationFile;
using stormcrest::core::FileFault;
using stormcrest::core::FileHeader;
using stormcrest::core::MacroFile;

FileDecoder::Decoded refused(FileFault fault) {
    return {std::nullopt, stormcrest::core::describe(fault)};
}

FileDecoder::Decoded decodeMacro(std::span<const std::uint8_t> bytes) {
    auto parsed = MacroFile::parse(bytes);
    if (!parsed.image) return refused(parsed.fault);
    Document document = Document::empty(DocumentKind::Macro);
    document.macro = *parsed.image;
    return {std::move(document), {}};
}

FileDecoder::Decoded decodeConfiguration(std::span<const std::uint8_t> bytes, DocumentKind kind) {
    Document document = Document::empty(kind);
    auto parsed = ConfigurationFile::parse(document.configuration.kind, bytes);
    if (!parsed.image) return refused(parsed.fault);
    document.configuration = std::move(*parsed.image);
    return {std::move(document), {}};
}

std::string sizeFitsNeither(std::size_t size) {
    return "file of " + std::to_string(size) + " bytes is neither a store file (" +
           std::to_string(ConfigurationFile::StoreFileSize) + " bytes) nor a profile file (" +
           std::to_string(ConfigurationFile::ProfileFileSize) +
           " bytes); name its kind with --as store or --as profile";
}

FileDecoder::Decoded decodeBySize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() == ConfigurationFile::StoreFileSize)
        return decodeConfiguration(bytes, DocumentKind::Store);
    if (bytes.size() == ConfigurationFile::ProfileFileSize)
        return decodeConfiguration(bytes, DocumentKind::Profile);
    // Too short for either: naming a kind would not help.
    if (bytes.size() < ConfigurationFile::ProfileFileSize) return refused(FileFault::TooShort);
    return {std::nullopt, sizeFitsNeither(bytes.size())};
}

}  // namespace

FileDecoder::Decoded FileDecoder::decode(std::span<const std::uint8_t> bytes,
                                         std::optional<DocumentKind> named) {
    if (named == DocumentKind::Macro) return decodeMacro(bytes);
    if (named) return decodeConfiguration(bytes, *named);
    if (bytes.size() < FileHeader::Size) return refused(FileFault::TooShort);
    if (FileHeader::matches(FileHeader::macro(), bytes)) return decodeMacro(bytes);
    if (FileHeader::matches(FileHeader::configuration(), bytes)) return decodeBySize(bytes);
    return refused(FileFault::WrongHeader);
}

}  // namespace stormctl
