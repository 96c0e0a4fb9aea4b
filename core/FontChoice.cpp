#include "core/FontChoice.h"

namespace stormcrest::core {

InterfaceFont FontChoice::forLanguage(std::int32_t languageId) {
    switch (languageId) {
        case 1028:
        case 3076:
        case 4100:
        case 5124:
            // The Big5 bytes B7 73 B2 D3 A9 FA C5 E9, held as UTF-16.
            return {u"新細明體", 136, 10};
        case 1041:
            return {u"MS PGothic", 128, 9};
        case 1042:
            return {u"Dotum", 129, 9};
        case 2052:
            return {u"SimSun-18030", 134, 9};
        default:
            // 1055 is listed on its own but selects the default too.
            return {u"Arial", 1, 8};
    }
}

}  // namespace stormcrest::core
