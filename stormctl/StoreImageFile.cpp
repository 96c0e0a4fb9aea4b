#include "stormctl/StoreImageFile.h"

#include "core/ConfigurationFile.h"
#include "platform/posix/BoundedFile.h"
#include "stormctl/FileDecoder.h"
#include "stormctl/InputError.h"
#include "suite/SharedFolder.h"

namespace stormctl {

std::filesystem::path StoreImageFile::defaultPath() {
    const auto file = suite::SharedFolder::storeFile();
    if (!file) {
        throw InputError(
            "no store file: no documents folder is known, or it is not yours alone; name a "
            "FILE");
    }
    return *file;
}

stormcrest::core::ConfigurationImage StoreImageFile::read(const std::filesystem::path& file) {
    const auto read =
        platform::BoundedFile::read(file, stormcrest::core::ConfigurationFile::ReadLimit);
    if (!read.ok()) {
        throw InputError(file.string() + ": " +
                         std::string(platform::BoundedFile::describe(read.fault)));
    }
    return parse(file.string(), read.bytes);
}

stormcrest::core::ConfigurationImage StoreImageFile::parse(const std::string& name,
                                                           std::span<const std::uint8_t> bytes) {
    auto decoded = FileDecoder::decode(bytes);
    if (!decoded.document) throw InputError(name + ": " + decoded.fault);
    if (decoded.document->kind != DocumentKind::Store)
        throw InputError(name + ": not a store file");
    return std::move(decoded.document->configuration);
}

}  // namespace stormctl
