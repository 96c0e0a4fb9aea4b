#include "stormemu/MemoryFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"

namespace stormemu {
namespace {

// FILE.rejected, else FILE.rejected.1, .2, …: an earlier rejected file is never overwritten.
std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& error) {
    constexpr int Attempts = 1000;
    for (int n = 0; n < Attempts; ++n) {
        std::filesystem::path aside = file.string() + ".rejected";
        if (n > 0) aside += "." + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            error.clear();
            return aside;
        }
        if (errno != EEXIST) break;
    }
    error = std::error_code(errno, std::generic_category());
    return {};
}

}  // namespace

std::string MemoryFile::loadInto(DeviceModel& model) {
    savedRevision_ = model.memoryRevision();
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return "memory file " + file_.string() + " is new";
    const auto read = platform::BoundedFile::read(file_, DeviceModel::MemorySize);
    if (read.ok() && model.loadMemory(read.bytes)) return "memory loaded from " + file_.string();
    const std::filesystem::path aside = moveAside(file_, error);
    if (error) {
        throw std::runtime_error("memory file " + file_.string() + " is not " +
                                 std::to_string(DeviceModel::MemorySize) +
                                 " bytes and cannot be moved aside: " + error.message());
    }
    return "memory file " + file_.string() + " is not " + std::to_string(DeviceModel::MemorySize) +
           " bytes; moved to " + aside.string() + ", starting fresh";
}

bool MemoryFile::saveIfChanged(const DeviceModel& model) {
    if (!changed(model)) return true;
    if (!platform::AtomicFile::replace(file_, model.memory())) return false;
    savedRevision_ = model.memoryRevision();
    return true;
}

}  // namespace stormemu
