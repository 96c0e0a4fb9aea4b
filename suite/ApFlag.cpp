#include "suite/ApFlag.h"

#include <string_view>

#include "platform/posix/FileRegistry.h"

namespace suite {
namespace {

constexpr std::u16string_view VyrelKey = u"Software\\Vyrel";
constexpr std::u16string_view ApFlagValue = u"APflag";

}  // namespace

std::uint32_t ApFlag::read() {
    return platform::FileRegistry::readDword(platform::Hive::User, VyrelKey, ApFlagValue)
        .value_or(0);
}

bool ApFlag::writeIfKeyExists(std::uint32_t value) {
    return platform::FileRegistry::writeDword(platform::Hive::User, VyrelKey, ApFlagValue, value,
                                              platform::CreateKey::No);
}

bool ApFlag::writeCreatingKey(std::uint32_t value) {
    return platform::FileRegistry::writeDword(platform::Hive::User, VyrelKey, ApFlagValue, value,
                                              platform::CreateKey::Yes);
}

}  // namespace suite
