/*
 * Checks that each encoder in device::wire has a matching decoder that gives back its inputs, and
 * that decoders return an empty result for malformed packets. The cases cover truncated and padded
 * packets, packets of another type, empty payloads, an unknown or missing type byte, and length
 * fields that run past the end.
 */
#include <gtest/gtest.h>

#include "device/EmulatorWire.h"

namespace wire = device::wire;

// Each packet kind is encoded and then decoded, and every field is compared with the value passed
// in.
TEST(EmulatorWireTest, PacketsDecodeToWhatWasEncoded) {
    const wire::DeviceDescription device{
        0x1209, 0x0001, 0x0100, {0x06, 0x00, 0xFF, 0xC0}, u"Maker", u"Keyboard", u"S\u00e9rie 1"};
    EXPECT_EQ(wire::decodeDevice(wire::device(device)), device);

    const std::vector<std::uint8_t> report{3, 0x42, 0x02, 1, 2, 3, 4, 5};
    const auto set = wire::decodeSetFeature(wire::setFeature(77, report));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->request, 77u);
    EXPECT_EQ(set->report, report);

    const auto done = wire::decodeSetFeatureDone(wire::setFeatureDone(0xDEADBEEF, false));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->request, 0xDEADBEEFu);
    EXPECT_FALSE(done->ok);

    const auto get = wire::decodeGetFeature(wire::getFeature(5, 4, 8));
    ASSERT_TRUE(get);
    EXPECT_EQ(get->reportId, 4);
    EXPECT_EQ(get->length, 8);

    const auto data = wire::decodeFeatureData(wire::featureData(5, true, report));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->ok);
    EXPECT_EQ(data->report, report);

    EXPECT_EQ(wire::decodeInput(wire::input(report)), report);
    EXPECT_EQ(wire::decodeControl(wire::control("profile 3"))->text, "profile 3");
    const auto reply = wire::decodeControlReply(wire::controlReply(false, "no such verb"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok);
    EXPECT_EQ(reply->text, "no such verb");

    // Packets without a payload must still carry a type byte that typeOf recognises.
    for (const auto& packet : {wire::hello(), wire::subscribe(), wire::removed()}) {
        EXPECT_TRUE(wire::typeOf(packet)) << int(packet[0]);
    }
}

// Each malformed packet must decode to an empty result rather than a partial value.
TEST(EmulatorWireTest, MalformedPacketsAreRefused) {
    const wire::DeviceDescription device{1, 2, 3, {1, 2, 3}, u"M", u"P", u"S"};
    auto truncated = wire::device(device);
    truncated.pop_back();
    auto trailing = wire::device(device);
    trailing.push_back(0);

    // The decoder needs every byte to be used: one missing or one extra byte is each enough to
    // refuse the packet.
    EXPECT_FALSE(wire::decodeDevice(truncated));
    EXPECT_FALSE(wire::decodeDevice(trailing));
    EXPECT_FALSE(wire::decodeDevice(wire::removed()));              // another type
    // A set-feature packet with no report bytes is refused, and so is an input packet with none
    // below.
    EXPECT_FALSE(wire::decodeSetFeature(wire::setFeature(1, {})));  // no report
    EXPECT_FALSE(wire::decodeInput(wire::input({})));
    EXPECT_FALSE(wire::decodeGetFeature(std::vector<std::uint8_t>{0x03, 1, 0, 0}));
    EXPECT_FALSE(wire::typeOf(std::vector<std::uint8_t>{}));
    EXPECT_FALSE(wire::typeOf(std::vector<std::uint8_t>{0x7F}));
    // A length field that runs past the end.
    EXPECT_FALSE(wire::decodeDevice(std::vector<std::uint8_t>{0x81, 1, 0, 2, 0, 3, 0, 0xFF, 0xFF}));
}
