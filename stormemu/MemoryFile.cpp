#include "stormemu/MemoryFile.h"

#include <stdexcept>
#include <system_error>

#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"

namespace stormemu {

std::string MemoryFile::loadInto(DeviceModel& model) {
    savedRevision_ = model.memoryRevision();
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return "memory file " + file_.string() + " is new";
    const auto read = platform::BoundedFile::read(file_, DeviceModel::MemorySize);
    if (read.ok() && model.loadMemory(read.bytes)) return "memory loaded from " + file_.string();
    const std::filesystem::path aside = file_.string() + ".rejected";
    std::filesystem::rename(file_, aside, error);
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
