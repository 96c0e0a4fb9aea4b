#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace device::wire {

// The packets a keyboard emulator and its clients exchange over a SOCK_SEQPACKET Unix socket,
// one packet per message. Byte 0 is the type; numbers are little-endian.
enum class PacketType : std::uint8_t {
    Hello = 0x01,           // client: who is there?
    SetFeature = 0x02,      // client: u32 request, report bytes
    GetFeature = 0x03,      // client: u32 request, u8 report id, u16 length
    Subscribe = 0x04,       // client: send me every input report
    Control = 0x10,         // client: a command line for the emulator, UTF-8
    Device = 0x81,          // emulator: the device is plugged in (answer to Hello, or on plug-in)
    Removed = 0x82,         // emulator: the device is unplugged (answer to Hello, or on unplug)
    SetFeatureDone = 0x83,  // emulator: u32 request, u8 ok
    FeatureData = 0x84,     // emulator: u32 request, u8 ok, report bytes
    Input = 0x85,           // emulator: one input report as sent: id first if ids are used
    ControlReply = 0x90,    // emulator: u8 ok, UTF-8 text
};

struct DeviceDescription {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0;
    std::vector<std::uint8_t> reportDescriptor;
    std::u16string manufacturer;
    std::u16string product;
    std::u16string serialNumber;

    friend bool operator==(const DeviceDescription&, const DeviceDescription&) = default;
};

struct FeatureRequest {
    std::uint32_t request = 0;
    std::vector<std::uint8_t> report;  // SetFeature: the report; GetFeature: reply bytes
    std::uint8_t reportId = 0;         // GetFeature only
    std::uint16_t length = 0;          // GetFeature only
    bool ok = true;                    // replies only
};

struct ControlMessage {
    bool ok = true;  // replies only
    std::string text;
};

using Packet = std::vector<std::uint8_t>;

std::optional<PacketType> typeOf(std::span<const std::uint8_t> packet);

Packet hello();
Packet subscribe();
Packet removed();
Packet device(const DeviceDescription& description);
Packet setFeature(std::uint32_t request, std::span<const std::uint8_t> report);
Packet setFeatureDone(std::uint32_t request, bool ok);
Packet getFeature(std::uint32_t request, std::uint8_t reportId, std::uint16_t length);
Packet featureData(std::uint32_t request, bool ok, std::span<const std::uint8_t> report);
Packet input(std::span<const std::uint8_t> report);
Packet control(std::string_view commandLine);
Packet controlReply(bool ok, std::string_view text);

// Decoders give nullopt for a packet of another type or a malformed one.
std::optional<DeviceDescription> decodeDevice(std::span<const std::uint8_t> packet);
std::optional<FeatureRequest> decodeSetFeature(std::span<const std::uint8_t> packet);
std::optional<FeatureRequest> decodeSetFeatureDone(std::span<const std::uint8_t> packet);
std::optional<FeatureRequest> decodeGetFeature(std::span<const std::uint8_t> packet);
std::optional<FeatureRequest> decodeFeatureData(std::span<const std::uint8_t> packet);
std::optional<std::vector<std::uint8_t>> decodeInput(std::span<const std::uint8_t> packet);
std::optional<ControlMessage> decodeControl(std::span<const std::uint8_t> packet);
std::optional<ControlMessage> decodeControlReply(std::span<const std::uint8_t> packet);

// Largest packet either side sends or accepts.
inline constexpr std::size_t MaxPacketSize = 65536;

}  // namespace device::wire
