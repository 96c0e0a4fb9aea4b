/*
 * Hands each report's bytes to Hidlink's SetKbdFeatures with the collection's usage page and
 * usage.
 */
#include "client/KeyboardLink.h"

#include "hidlink/Hidlink.h"

namespace client {

void KeyboardLink::send(stormcrest::core::HidCollection collection,
                        const stormcrest::core::CommandReport& report) {
    SetKbdFeatures(collection.usagePage, collection.usage, report.bytes.data());
}

}  // namespace client
