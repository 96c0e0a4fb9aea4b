#include "stormctl/UploadCheck.h"

#include "core/HotkeyBindings.h"
#include "stormctl/ValueRanges.h"

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationImage;

std::string functionFault(const ConfigurationImage& part, const std::string& profile) {
    for (std::size_t s = 0; s < part.slots.size(); ++s) {
        const auto code = part.slots[s].functionCode;
        if (!ValueRanges::Function.contains(code)) {
            return profile + " hotkey " + std::to_string(s + 1) + ": " +
                   ValueRanges::Function.outOfRange(code);
        }
    }
    return {};
}

std::string bindingFault(const ConfigurationImage& part, const std::string& profile) {
    for (std::size_t k = 0; k < part.bindings.size(); ++k) {
        if (!ValueRanges::BoundKey.contains(part.bindings[k])) {
            return profile + " hotkey " + std::to_string(stormcrest::core::FirstBoundSlot + k + 1) +
                   " binding: " + ValueRanges::BoundKey.outOfRange(part.bindings[k]);
        }
    }
    return {};
}

std::string lightingFault(const ConfigurationImage& part, const std::string& profile) {
    for (std::size_t i = 0; i < part.lighting.size(); ++i) {
        const auto& range = ValueRanges::Lighting[i % ValueRanges::Lighting.size()];
        if (!range.contains(part.lighting[i]))
            return profile + " light: " + range.outOfRange(part.lighting[i]);
    }
    return {};
}

}  // namespace

std::string UploadCheck::firstFault(const ConfigurationImage& part, int profileNumber) {
    const std::string profile = "profile " + std::to_string(profileNumber);
    for (auto check : {functionFault, bindingFault, lightingFault}) {
        if (auto fault = check(part, profile); !fault.empty()) return fault;
    }
    return {};
}

}  // namespace stormctl
