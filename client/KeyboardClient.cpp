/*
 * Forwards a window's messages to the transfer, fetched anew through transfer_ on each call: an
 * input report is unpacked into a HidInput first; stopDriver calls Hidlink's RemoveDevice.
 */
#include "client/KeyboardClient.h"

#include "client/HidInput.h"
#include "core/Messages.h"
#include "hidlink/Hidlink.h"

namespace client {

using namespace stormcrest::core;

void KeyboardClient::stopDriver() {
    RemoveDevice();
}

DecodedInputReport KeyboardClient::inputReport(std::uintptr_t source, std::intptr_t bytes) {
    const HidInput input = HidInput::unpack(source, bytes);
    return transfer_().inputReport(input.productId, input.collection, input.bytes);
}

void KeyboardClient::sessionMessage(std::uint32_t message, std::uintptr_t change) {
    if (message != messages::SessionChangeMessage) return;
    if (change == messages::SessionConnected) transfer_().sessionConnected();
    if (change == messages::SessionDisconnected) transfer_().sessionDisconnected();
}

}  // namespace client
