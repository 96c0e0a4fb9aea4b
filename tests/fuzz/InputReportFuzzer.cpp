// Feeds arbitrary reports, from any product and collection, to the input-report decoder.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/InputReportDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stormcrest::core;
    if (size < 6) return 0;
    const auto word = [data](std::size_t at) {
        return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
    };
    const std::uint16_t product = word(0);
    const HidCollection source{word(2), word(4)};
    std::array<std::uint8_t, 8> report{};
    std::copy_n(data + 6, std::min<std::size_t>(size - 6, report.size()), report.begin());

    const auto decoded = InputReportDecoder(0x0001).decode(product, source, report);
    if (decoded.decoded() && product != 0x0001) std::abort();
    if (decoded.readReply && decoded.statusReply) std::abort();
    if (decoded.keyEvent && decoded.keyEvent->launchCode == 0) std::abort();
    return 0;
}
