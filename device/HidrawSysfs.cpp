/*
 * Reads and decodes the small files the kernel publishes in sysfs for hidraw nodes: node names,
 * uevent lines, report descriptors and USB attributes. Files are read whole under a size cap, so
 * an oversized file reads as absent rather than cut short. Numbers are parsed with from_chars and
 * must fill the whole text, so stray characters give nullopt. Text attributes go from UTF-8 to
 * UTF-16 one sequence at a time, with a replacement character for each byte that cannot start a
 * well-formed sequence.
 */
#include "device/HidrawSysfs.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace device {
namespace {

constexpr std::string_view HidIdKey = "HID_ID=";
constexpr std::size_t AttributeLimit = 4096;
constexpr char16_t Replacement = u'\uFFFD';

template <typename Number>
std::optional<Number> parseHex(std::string_view text) {
    // Base 16 takes no "0x" prefix or sign. A value too large for Number gives an error, for
    // example "10000" as a uint16_t.
    Number value{};
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Without a newline, find gives npos and the whole text is kept.
std::string_view firstLine(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot lead.
std::size_t sequenceLength(unsigned char lead) {
    // Continuation bytes 0x80 to 0xBF, the overlong-only leads 0xC0 and 0xC1, and 0xF5 and above
    // return 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point at the start of utf8, or nullopt when the sequence is ill-formed.
std::optional<char32_t> decodeOne(std::string_view utf8, std::size_t length) {
    // A sequence cut off by the end of the input is ill-formed.
    if (length == 0 || utf8.size() < length) return std::nullopt;
    // Indexed by length, each mask keeps the payload bits of the lead byte.
    static constexpr unsigned char LeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(utf8[0]) & LeadMasks[length];
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms fail the minimum check: E0 80 80 decodes to 0, which is below 0x800. ED A0 80
    // gives 0xD800, a surrogate, and F4 90 80 80 gives 0x110000, which is past the last code
    // point.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < Smallest[length] || surrogate || code > 0x10FFFF) return std::nullopt;
    return code;
}

void appendUtf16(std::u16string& text, char32_t code) {
    if (code < 0x10000) {
        text.push_back(static_cast<char16_t>(code));
        return;
    }
    // Example: U+1F600 becomes 0xF600 here, then 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
    // 0xDE00.
    code -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::optional<unsigned> HidrawSysfs::nodeNumber(std::string_view name) {
    constexpr std::string_view Prefix = "hidraw";
    if (!name.starts_with(Prefix)) return std::nullopt;
    const std::string_view digits = name.substr(Prefix.size());
    unsigned number = 0;
    const auto* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // "hidraw" alone has no digits, "hidraw3x" stops early and "hidraw+3" is refused by
    // from_chars, so each of them gives nullopt.
    if (digits.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return number;
}

std::optional<HidrawSysfs::HidId> HidrawSysfs::hidId(std::string_view uevent) {
    for (std::size_t start = 0; start < uevent.size();) {
        // The last line may lack a newline: npos is clamped to the end of the text.
        const std::size_t end = std::min(uevent.find('\n', start), uevent.size());
        const std::string_view line = uevent.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with(HidIdKey)) continue;
        const std::string_view fields = line.substr(HidIdKey.size());
        const std::size_t first = fields.find(':');
        // When there is no first colon, the search starts at npos and finds nothing.
        const std::size_t second = fields.find(':', first == fields.npos ? first : first + 1);
        if (first == fields.npos || second == fields.npos) return std::nullopt;
        const auto bus = parseHex<std::uint32_t>(fields.substr(0, first));
        const auto vendor = parseHex<std::uint32_t>(fields.substr(first + 1, second - first - 1));
        // The product is everything after the second colon, so a third colon makes its parse fail.
        const auto product = parseHex<std::uint32_t>(fields.substr(second + 1));
        if (!bus || !vendor || !product) return std::nullopt;
        // Fields are parsed as 32 bits and keep their low 16: "0003:0000046D:0000C52B" gives
        // 0x046D and 0xC52B. The bus field is only checked for being hexadecimal.
        return HidId{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*product)};
    }
    return std::nullopt;
}

std::optional<std::string> HidrawSysfs::readFile(const std::filesystem::path& file,
                                                 std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    std::istreambuf_iterator<char> next(in);
    const std::istreambuf_iterator<char> end;
    for (; next != end; ++next) {
        // The check runs before each byte is added, so a file of exactly limit bytes is accepted
        // and one byte more gives nullopt.
        if (bytes.size() == limit) return std::nullopt;
        bytes.push_back(*next);
    }
    // bad() tells a read error apart from the normal end of the file.
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> HidrawSysfs::reportDescriptor(
    const std::filesystem::path& hidDevice) {
    const auto bytes = readFile(hidDevice / "report_descriptor", MaxDescriptorSize);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::filesystem::path HidrawSysfs::usbDeviceOf(const std::filesystem::path& hidDevice) {
    std::error_code error;
    // The "device" link is resolved to its real path, such as …/1-2/1-2:1.0/<hid device>, so the
    // two parent steps reach …/1-2.
    const auto resolved = std::filesystem::canonical(hidDevice, error);
    if (error) return {};
    const auto usbDevice = resolved.parent_path().parent_path();
    // Only a USB device has idVendor; elsewhere the files two levels up mean something else.
    if (!std::filesystem::exists(usbDevice / "idVendor", error)) return {};
    return usbDevice;
}

std::optional<std::u16string> HidrawSysfs::textAttribute(const std::filesystem::path& file) {
    const auto text = readFile(file, AttributeLimit);
    if (!text) return std::nullopt;
    // Only the first line is kept, which drops the trailing newline sysfs adds.
    return utf8ToUtf16(firstLine(*text));
}

std::optional<std::uint16_t> HidrawSysfs::hexAttribute(const std::filesystem::path& file) {
    const auto text = readFile(file, AttributeLimit);
    if (!text) return std::nullopt;
    // Example: "0110\n" reads as 0x0110.
    return parseHex<std::uint16_t>(firstLine(*text));
}

std::u16string HidrawSysfs::utf8ToUtf16(std::string_view utf8) {
    std::u16string text;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(utf8[at]));
        if (const auto code = decodeOne(utf8.substr(at), length)) {
            appendUtf16(text, *code);
            at += length;
        } else {
            // Moving on by one byte lets decoding resume at once: "A\xFFB" gives A, U+FFFD, B.
            text.push_back(Replacement);
            ++at;
        }
    }
    return text;
}

}  // namespace device
