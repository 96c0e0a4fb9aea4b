#include "stormctl/ValueRanges.h"

namespace stormctl {

std::string ValueRanges::Range::outOfRange(std::int64_t value) const {
    return std::string(name) + ' ' + std::to_string(value) + " is out of range 0.." +
           std::to_string(maximum);
}

}  // namespace stormctl
