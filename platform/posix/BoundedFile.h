#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// Reads a whole file only when it is a regular file no larger than its format allows: a FIFO,
// a device or an endless file behind a name must never hang the reader or fill its memory.
class BoundedFile {
  public:
    enum class Fault { None, CannotOpen, NotRegular, TooLarge, CannotRead };

    struct Result {
        std::vector<std::uint8_t> bytes;
        Fault fault = Fault::None;

        bool ok() const { return fault == Fault::None; }
    };

    static Result read(const std::filesystem::path& file, std::size_t limit);
    static std::string_view describe(Fault fault);
};

}  // namespace platform
