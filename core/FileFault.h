#pragma once

namespace stormcrest::core {

// Why a file was not read. A file that is not read leaves the model as it was.
enum class FileFault {
    None,
    TooShort,
    WrongHeader,
};

inline const char* describe(FileFault fault) {
    switch (fault) {
        case FileFault::None:
            return "no fault";
        case FileFault::TooShort:
            return "file is shorter than its format";
        case FileFault::WrongHeader:
            return "file header does not match";
    }
    return "unknown fault";
}

}  // namespace stormcrest::core
