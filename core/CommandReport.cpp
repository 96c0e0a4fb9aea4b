/*
 * Builds command reports from a one-byte command and a little-endian address; writes copy in five
 * data bytes, while reads and the status query leave the data zero.
 */
#include "core/CommandReport.h"

#include <algorithm>

#include "core/MemoryMap.h"

namespace stormcrest::core {
namespace {

CommandReport header(std::uint8_t command, std::uint16_t address) {
    CommandReport report;
    report.bytes[0] = command;
    report.bytes[1] = static_cast<std::uint8_t>(address & 0xFF);
    // Address 0x1F54 gives bytes 54 1F.
    report.bytes[2] = static_cast<std::uint8_t>(address >> 8);
    return report;
}

}  // namespace

CommandReport CommandReport::write(std::uint16_t address, const Data& data) {
    CommandReport report = header(WriteCommand, address);
    // The data fills the bytes from FirstDataByte exactly to the report's end.
    std::copy(data.begin(), data.end(), report.bytes.begin() + FirstDataByte);
    return report;
}

CommandReport CommandReport::read(std::uint16_t address) {
    return header(ReadCommand, address);
}

CommandReport CommandReport::statusQuery() {
    return read(MemoryMap::StatusQueryAddress);
}

}  // namespace stormcrest::core
