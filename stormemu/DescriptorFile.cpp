#include "stormemu/DescriptorFile.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "platform/posix/BoundedFile.h"
#include "stormemu/HexText.h"

namespace stormemu {
namespace {

bool looksLikeText(const std::vector<std::uint8_t>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
        return std::isxdigit(byte) != 0 || std::isspace(byte) != 0 || byte == ',' || byte == 'x' ||
               byte == 'X';
    });
}

}  // namespace

std::vector<std::uint8_t> DescriptorFile::load(const std::filesystem::path& file) {
    // Written as hex text, a descriptor at the kernel's limit takes about five characters a byte.
    const auto read = platform::BoundedFile::read(file, 8 * MaxSize);
    const std::string name = file.string();
    if (!read.ok()) {
        throw std::runtime_error("descriptor file " + name + ": " +
                                 std::string(platform::BoundedFile::describe(read.fault)));
    }
    const std::vector<std::uint8_t>& bytes = read.bytes;
    std::vector<std::uint8_t> descriptor = bytes;
    if (looksLikeText(bytes)) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        auto decoded = HexText::decode(text);
        if (!decoded) throw std::runtime_error("descriptor file " + name + " is not valid hex");
        descriptor = std::move(*decoded);
    }
    if (descriptor.empty() || descriptor.size() > MaxSize) {
        throw std::runtime_error("descriptor file " + name + " must hold 1.." +
                                 std::to_string(MaxSize) + " bytes");
    }
    return descriptor;
}

}  // namespace stormemu
