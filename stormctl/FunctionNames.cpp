#include "stormctl/FunctionNames.h"

#include "core/FunctionCode.h"
#include "core/FunctionTable.h"
#include "core/TextCodec.h"

namespace stormctl {

std::string FunctionNames::of(std::int32_t code) {
    using stormcrest::core::FunctionCode;
    if (code == static_cast<std::int32_t>(FunctionCode::None)) return "none";
    const auto info = stormcrest::core::FunctionTable::find(code);
    if (!info) return "invalid (" + std::to_string(code) + ")";
    return stormcrest::core::TextCodec::toUtf8(info->caption);
}

}  // namespace stormctl
