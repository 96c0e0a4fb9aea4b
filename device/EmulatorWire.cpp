/*
 * Encodes and decodes the emulator's packets. Each packet is one type byte followed by fixed
 * fields in little-endian order. Texts are a 16-bit count of UTF-16 units followed by the units,
 * and a packet may end in a raw run of report or text bytes. PacketWriter builds packets by
 * chaining calls. Each decode function reads the fields in the same order with PacketReader and
 * accepts the packet only if the type matches and every byte is used.
 */
#include "device/EmulatorWire.h"

namespace device::wire {
namespace {

class PacketWriter {
  public:
    explicit PacketWriter(PacketType type) { packet_.push_back(static_cast<std::uint8_t>(type)); }
    PacketWriter& u8(std::uint8_t value) {
        packet_.push_back(value);
        return *this;
    }
    // Low byte first: 0x1234 is written as 0x34 then 0x12.
    PacketWriter& u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value));
        return u8(static_cast<std::uint8_t>(value >> 8));
    }
    // Low half first, so the four bytes come out in little-endian order.
    PacketWriter& u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        return u16(static_cast<std::uint16_t>(value >> 16));
    }
    PacketWriter& bytes(std::span<const std::uint8_t> data) {
        packet_.insert(packet_.end(), data.begin(), data.end());
        return *this;
    }
    PacketWriter& text(std::u16string_view value) {
        // The prefix counts UTF-16 code units, not bytes, so each unit then takes two bytes.
        u16(static_cast<std::uint16_t>(value.size()));
        for (char16_t unit : value) u16(unit);
        return *this;
    }
    // Raw bytes with no length prefix, so this field can only end a packet; decoders take it with
    // rest().
    PacketWriter& utf8(std::string_view value) {
        packet_.insert(packet_.end(), value.begin(), value.end());
        return *this;
    }
    Packet take() { return std::move(packet_); }

  private:
    Packet packet_;
};

// Reads fields in order; any read past the end marks the packet malformed.
class PacketReader {
  public:
    // A missing or wrong type byte makes the reader bad from the start, so every field reads as
    // zero and finished rejects the packet.
    PacketReader(std::span<const std::uint8_t> packet, PacketType expected)
        : packet_(packet),
          good_(!packet.empty() && packet[0] == static_cast<std::uint8_t>(expected)) {}

    std::uint8_t u8() {
        if (!good_ || position_ >= packet_.size()) {
            good_ = false;
            return 0;
        }
        return packet_[position_++];
    }
    std::uint16_t u16() {
        // The low byte is read in its own statement because the operands of | are unsequenced, and
        // the byte order would otherwise be unspecified.
        const std::uint8_t low = u8();
        return static_cast<std::uint16_t>(low | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint16_t low = u16();
        return low | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::vector<std::uint8_t> bytes(std::size_t count) {
        // Written as a subtraction so a large count cannot overflow position_ + count. While the
        // reader is good, position_ never exceeds the size, so the difference does not wrap.
        if (!good_ || packet_.size() - position_ < count) {
            good_ = false;
            return {};
        }
        std::vector<std::uint8_t> out(
            packet_.begin() + static_cast<std::ptrdiff_t>(position_),
            packet_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
        position_ += count;
        return out;
    }
    std::vector<std::uint8_t> rest() {
        // Takes every remaining byte, which leaves a good reader exactly at the end.
        return good_ ? bytes(packet_.size() - position_) : std::vector<std::uint8_t>{};
    }
    std::u16string text() {
        const std::uint16_t length = u16();
        std::u16string value;
        // Stops as soon as a read fails, so a length beyond the packet costs no more reads than
        // there are bytes.
        for (std::uint16_t i = 0; i < length && good_; ++i)
            value.push_back(static_cast<char16_t>(u16()));
        return value;
    }
    bool good() const { return good_; }
    bool atEnd() const { return good_ && position_ == packet_.size(); }

  private:
    std::span<const std::uint8_t> packet_;
    // Starts past the type byte that the constructor checked.
    std::size_t position_ = 1;
    bool good_;
};

// Accepts the value only if every read stayed in bounds and no byte is left over; trailing bytes
// reject the packet.
template <typename T>
std::optional<T> finished(const PacketReader& reader, T value) {
    if (!reader.atEnd()) return std::nullopt;
    return value;
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// nullopt for an empty packet or a first byte that matches none of the listed types, so callers
// can compare the result with a type directly.
std::optional<PacketType> typeOf(std::span<const std::uint8_t> packet) {
    if (packet.empty()) return std::nullopt;
    switch (static_cast<PacketType>(packet[0])) {
        case PacketType::Hello:
        case PacketType::SetFeature:
        case PacketType::GetFeature:
        case PacketType::Subscribe:
        case PacketType::Control:
        case PacketType::Device:
        case PacketType::Removed:
        case PacketType::SetFeatureDone:
        case PacketType::FeatureData:
        case PacketType::Input:
        case PacketType::ControlReply:
            return static_cast<PacketType>(packet[0]);
    }
    return std::nullopt;
}

Packet hello() {
    return PacketWriter(PacketType::Hello).take();
}
Packet subscribe() {
    return PacketWriter(PacketType::Subscribe).take();
}
Packet removed() {
    return PacketWriter(PacketType::Removed).take();
}

// The field order must match decodeDevice: the three ids, the descriptor length and its bytes,
// then the three texts.
Packet device(const DeviceDescription& d) {
    return PacketWriter(PacketType::Device)
        .u16(d.vendorId)
        .u16(d.productId)
        .u16(d.version)
        .u16(static_cast<std::uint16_t>(d.reportDescriptor.size()))
        .bytes(d.reportDescriptor)
        .text(d.manufacturer)
        .text(d.product)
        .text(d.serialNumber)
        .take();
}

// The report runs to the end of the packet, so its length is not sent.
Packet setFeature(std::uint32_t request, std::span<const std::uint8_t> report) {
    return PacketWriter(PacketType::SetFeature).u32(request).bytes(report).take();
}

Packet setFeatureDone(std::uint32_t request, bool ok) {
    return PacketWriter(PacketType::SetFeatureDone).u32(request).u8(ok ? 1 : 0).take();
}

// Only the report identifier and the wanted length are sent; the emulator answers with a
// FeatureData packet carrying the same request number.
Packet getFeature(std::uint32_t request, std::uint8_t reportId, std::uint16_t length) {
    return PacketWriter(PacketType::GetFeature).u32(request).u8(reportId).u16(length).take();
}

Packet featureData(std::uint32_t request, bool ok, std::span<const std::uint8_t> report) {
    return PacketWriter(PacketType::FeatureData).u32(request).u8(ok ? 1 : 0).bytes(report).take();
}

Packet input(std::span<const std::uint8_t> report) {
    return PacketWriter(PacketType::Input).bytes(report).take();
}

Packet control(std::string_view commandLine) {
    return PacketWriter(PacketType::Control).utf8(commandLine).take();
}

Packet controlReply(bool ok, std::string_view text) {
    return PacketWriter(PacketType::ControlReply).u8(ok ? 1 : 0).utf8(text).take();
}

std::optional<DeviceDescription> decodeDevice(std::span<const std::uint8_t> packet) {
    PacketReader reader(packet, PacketType::Device);
    DeviceDescription d;
    d.vendorId = reader.u16();
    d.productId = reader.u16();
    d.version = reader.u16();
    // The length is read as the argument before bytes() runs, matching the writer's
    // length-then-bytes order.
    d.reportDescriptor = reader.bytes(reader.u16());
    d.manufacturer = reader.text();
    d.product = reader.text();
    d.serialNumber = reader.text();
    return finished(reader, std::move(d));
}

std::optional<FeatureRequest> decodeSetFeature(std::span<const std::uint8_t> packet) {
    PacketReader reader(packet, PacketType::SetFeature);
    FeatureRequest r;
    r.request = reader.u32();
    r.report = reader.rest();
    // An empty report is refused even when the packet is otherwise well-formed.
    if (r.report.empty()) return std::nullopt;
    return finished(reader, std::move(r));
}

std::optional<FeatureRequest> decodeSetFeatureDone(std::span<const std::uint8_t> packet) {
    PacketReader reader(packet, PacketType::SetFeatureDone);
    FeatureRequest r;
    r.request = reader.u32();
    r.ok = reader.u8() != 0;
    return finished(reader, std::move(r));
}

std::optional<FeatureRequest> decodeGetFeature(std::span<const std::uint8_t> packet) {
    PacketReader reader(packet, PacketType::GetFeature);
    FeatureRequest r;
    r.request = reader.u32();
    r.reportId = reader.u8();
    r.length = reader.u16();
    return finished(reader, std::move(r));
}

std::optional<FeatureRequest> decodeFeatureData(std::span<const std::uint8_t> packet) {
    PacketReader reader(packet, PacketType::FeatureData);
    FeatureRequest r;
    r.request = reader.u32();
    r.ok = reader.u8() != 0;
    r.report = reader.rest();
    return finished(reader, std::move(r));
}

std::optional<std::vector<std::uint8_t>> decodeInput(std::span<const std::uint8_t> packet) {
    PacketReader reader(packet, PacketType::Input);
    auto report = reader.rest();
    // An Input packet with no report bytes is refused, so the caller only ever gets a non-empty
    // report.
    if (report.empty()) return std::nullopt;
    return finished(reader, std::move(report));
}

std::optional<ControlMessage> decodeControl(std::span<const std::uint8_t> packet) {
    PacketReader reader(packet, PacketType::Control);
    // Any byte run, including none, is accepted as the command line; ok is fixed to true because
    // this packet carries no flag.
    ControlMessage message{true, asText(reader.rest())};
    return finished(reader, std::move(message));
}

std::optional<ControlMessage> decodeControlReply(std::span<const std::uint8_t> packet) {
    PacketReader reader(packet, PacketType::ControlReply);
    ControlMessage message;
    message.ok = reader.u8() != 0;
    message.text = asText(reader.rest());
    return finished(reader, std::move(message));
}

}  // namespace device::wire
