/* Hidlink: finds the keyboard's HID collections, sends feature reports to them and tells a client
 * window when the keyboard comes and goes.
 *
 * ELF shared objects have no export ordinals: bind these functions by name. The symbol list is
 * versioned (HIDLINK_1). Every call is made on the thread that runs the client window's event
 * loop, after InitDriver. A client window is a QObject*; messages reach it as
 * platform::WindowMessage events (number, wParam, lParam).
 */
#ifndef HIDLINK_H
#define HIDLINK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define HIDLINK_DEVICE_PRESENT_MESSAGE 1536u
#define HIDLINK_DEVICE_ABSENT_MESSAGE 1792u

/* Stores the client window and message, enumerates, and posts the presence message. The vendor
 * and product arguments are ignored: the build's keyboard identifiers are used. Returns 1. */
int32_t InitDriver(void* clientWindow, uint32_t clientMessage, uint32_t vendorId,
                   uint32_t productId, uint32_t usagePage, uint32_t usage);
/* Sends the 8-byte report to every collection of the keyboard with this usage page and usage,
 * pausing 1 ms after each. The report is read only during the call. Returns 1. */
int32_t SetKbdFeatures(uint32_t usagePage, uint32_t usage, const uint8_t* report);
/* Stops every reader and closes every open collection. Returns 1. */
int32_t RemoveDevice(void);
/* Starts readers on the keyboard's collections with this usage page and usage; each input report
 * reaches the client synchronously as the client message (wParam: table index, lParam: address of
 * a 32-byte buffer valid during the call). Returns 1. */
int32_t ReadDevice(uint32_t usagePage, uint32_t usage);
/* Enumerates again and posts the presence message; nonzero when it could be posted. */
int32_t DeviceArrival(void);
/* Reads a feature report (buffer[0] = report identifier, at least 8 bytes) from every matching
 * collection whose feature report is at most 8 bytes long. Returns 1. */
int32_t GetKbdFeatures(uint32_t vendorId, uint32_t productId, uint32_t usagePage, uint32_t usage,
                       uint8_t* buffer);
/* Copies a device string (UTF-16LE, terminated, at most length bytes) of every matching collection
 * into the buffer. Returns the number of table entries. */
int32_t GetIndexStr(uint32_t vendorId, uint32_t productId, uint32_t usagePage, uint32_t usage,
                    int32_t stringIndex, uint8_t* buffer, int32_t length);
int32_t GetManufacturerStr(uint32_t vendorId, uint32_t productId, uint32_t usagePage,
                           uint32_t usage, uint8_t* buffer, int32_t length);

#ifdef __cplusplus
}
#endif

#endif
