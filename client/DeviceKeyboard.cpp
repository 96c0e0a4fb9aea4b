/*
 * Starts the two device libraries for one client window: Hidlink with the client message number,
 * the keyboard's vendor and product ids and the write collection, and Rawtap with the window
 * alone.
 */
#include "client/DeviceKeyboard.h"

#include "core/HidCollection.h"
#include "core/Messages.h"
#include "hidlink/Hidlink.h"
#include "rawtap/Rawtap.h"
#include "shared/BuildSettings.h"

namespace client {

void DeviceKeyboard::startDriver(QObject& window) {
    using stormcrest::core::WriteCollection;
    InitDriver(&window, messages::HidlinkClientMessage, shared::KeyboardVendorId,
               shared::KeyboardProductId, WriteCollection.usagePage, WriteCollection.usage);
}

void DeviceKeyboard::startInputWatch(QObject& window) {
    InitDLL(&window);
}

}  // namespace client
