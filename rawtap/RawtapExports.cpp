// The C interface of the library; InitDLL hands the work to the watcher.
#include <QObject>

#include "core/Messages.h"
#include "device/CompositeBus.h"
#include "rawtap/RawInputWatcher.h"
#include "rawtap/Rawtap.h"

// Rawtap.h spells this number for C clients; it must stay the programs' own.
static_assert(RAWTAP_HID_INPUT_MESSAGE == messages::HidInputMessage);

namespace {

// Created by the first call on the client's thread; lives until the process ends.
rawtap::RawInputWatcher* watcher = nullptr;

}  // namespace

extern "C" __attribute__((visibility("default"))) void* InitDLL(void* clientWindow) {
    auto* client = static_cast<QObject*>(clientWindow);
    if (watcher != nullptr) {
        watcher->setClient(client);
        return nullptr;
    }
    watcher = new rawtap::RawInputWatcher(device::CompositeBus::createDefault(), client);
    return clientWindow;
}
