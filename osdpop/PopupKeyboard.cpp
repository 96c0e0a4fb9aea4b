#include "osdpop/PopupKeyboard.h"

#include "core/HidCollection.h"
#include "core/Messages.h"
#include "device/CompositeBus.h"
#include "hidlink/Hidlink.h"
#include "rawtap/RawInputWatcher.h"
#include "shared/BuildSettings.h"

namespace osdpop {

PopupKeyboard::PopupKeyboard() = default;

PopupKeyboard::~PopupKeyboard() {
    if (driverStarted_) RemoveDevice();
}

void PopupKeyboard::startDriver(QObject& window) {
    using stormcrest::core::ConsumerCollection;
    driverStarted_ = true;
    InitDriver(&window, messages::HidlinkDefaultClientMessage, shared::KeyboardVendorId,
               shared::KeyboardProductId, ConsumerCollection.usagePage, ConsumerCollection.usage);
}

void PopupKeyboard::startInputWatch(QObject& window) {
    using namespace stormcrest::core;
    watcher_ = std::make_unique<rawtap::RawInputWatcher>(
        device::CompositeBus::createDefault(), &window,
        std::vector<HidCollection>{ConsumerCollection, NoticeCollection, ReadCollection});
}

}  // namespace osdpop
