// The C interface of the library; each export hands the work to the driver.
#include <QObject>

#include "core/Messages.h"
#include "hidlink/Hidlink.h"
#include "hidlink/HidlinkDriver.h"

// Hidlink.h spells these numbers for C clients; they must stay the programs' own.
static_assert(HIDLINK_DEVICE_PRESENT_MESSAGE == messages::DevicePresentMessage);
static_assert(HIDLINK_DEVICE_ABSENT_MESSAGE == messages::DeviceAbsentMessage);

#define HIDLINK_EXPORT extern "C" __attribute__((visibility("default")))

using hidlink::HidlinkDriver;

HIDLINK_EXPORT int32_t InitDriver(void* clientWindow, uint32_t clientMessage, uint32_t, uint32_t,
                                  uint32_t usagePage, uint32_t usage) {
    return HidlinkDriver::instance().initDriver(static_cast<QObject*>(clientWindow), clientMessage,
                                                usagePage, usage);
}

HIDLINK_EXPORT int32_t SetKbdFeatures(uint32_t usagePage, uint32_t usage, const uint8_t* report) {
    return HidlinkDriver::instance().setKbdFeatures(usagePage, usage, report);
}

HIDLINK_EXPORT int32_t RemoveDevice(void) {
    return HidlinkDriver::instance().removeDevice();
}

HIDLINK_EXPORT int32_t ReadDevice(uint32_t usagePage, uint32_t usage) {
    return HidlinkDriver::instance().readDevice(usagePage, usage);
}

HIDLINK_EXPORT int32_t DeviceArrival(void) {
    return HidlinkDriver::instance().deviceArrival();
}

HIDLINK_EXPORT int32_t GetKbdFeatures(uint32_t vendorId, uint32_t productId, uint32_t usagePage,
                                      uint32_t usage, uint8_t* buffer) {
    return HidlinkDriver::instance().getKbdFeatures(vendorId, productId, usagePage, usage, buffer);
}

HIDLINK_EXPORT int32_t GetIndexStr(uint32_t vendorId, uint32_t productId, uint32_t usagePage,
                                   uint32_t usage, int32_t stringIndex, uint8_t* buffer,
                                   int32_t length) {
    return HidlinkDriver::instance().getString(vendorId, productId, usagePage, usage, stringIndex,
                                               buffer, length);
}

HIDLINK_EXPORT int32_t GetManufacturerStr(uint32_t vendorId, uint32_t productId, uint32_t usagePage,
                                          uint32_t usage, uint8_t* buffer, int32_t length) {
    return HidlinkDriver::instance().getString(vendorId, productId, usagePage, usage,
                                               HidlinkDriver::ManufacturerString, buffer, length);
}
