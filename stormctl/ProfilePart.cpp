#include "stormctl/ProfilePart.h"

#include <algorithm>
#include <vector>

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationFileKind;
using stormcrest::core::ConfigurationImage;

template <typename Element>
void copyPart(const std::vector<Element>& from, std::vector<Element>& to, std::size_t profile) {
    const std::size_t count = to.size();
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(count * profile), count, to.begin());
}

}  // namespace

ConfigurationImage ProfilePart::of(const ConfigurationImage& image, std::size_t profile) {
    if (image.kind == ConfigurationFileKind::Profile) return image;
    ConfigurationImage part = ConfigurationImage::empty(ConfigurationFileKind::Profile);
    copyPart(image.slots, part.slots, profile);
    copyPart(image.bindings, part.bindings, profile);
    copyPart(image.lighting, part.lighting, profile);
    return part;
}

}  // namespace stormctl
