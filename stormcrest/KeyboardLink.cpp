/*
 * Forwards each command report to the keyboard through Hidlink.
 */
#include "stormcrest/KeyboardLink.h"

#include "hidlink/Hidlink.h"

namespace stormcrest {

void KeyboardLink::send(core::HidCollection collection, const core::CommandReport& report) {
    // The collection's usage page and usage choose the device interface; the report's bytes are
    // passed as they are.
    SetKbdFeatures(collection.usagePage, collection.usage, report.bytes.data());
}

}  // namespace stormcrest
