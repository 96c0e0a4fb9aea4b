#include "device/ReportDescriptorParser.h"

#include <algorithm>
#include <array>

// Item layout and tags follow the USB HID standard (Device Class Definition for HID 1.11, 6.2.2).
//
// Rules this parser applies where the HID standard leaves room:
// - A top-level collection is an Application collection at depth 0; data items outside one are
//   ignored, as are collections of other kinds at depth 0 with everything in them.
// - Report identifier 0 stands for "no identifier": a device without Report ID items lists 0.
//   Lengths count one byte for the identifier even then, as a 0 stands in front of such a
//   device's reports wherever they travel (HidPort).
// - Feature capabilities: a constant feature item (padding) counts none. An Array item, or a
//   Variable item with report size 1, counts button caps; any other feature item counts value
//   caps. Each Usage item counts one, a usage range (minimum/maximum) counts one, and an item
//   without usages still counts one.
// - Refused as malformed: items running past the end, End Collection without a collection, a
//   collection left open, Pop without Push, Push deeper than 16, report identifier 0 or above
//   255, report size above 256 bits, report count above 65535, a report longer than 65535 bytes
//   and capability counts above 65535.
namespace device {
namespace {

enum class ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };
enum class ReportKind : std::uint8_t { Input = 0, Output = 1, Feature = 2 };

namespace MainTag {
constexpr std::uint8_t Input = 0x8, Output = 0x9, Collection = 0xA, Feature = 0xB,
                       EndCollection = 0xC;
}
namespace GlobalTag {
constexpr std::uint8_t UsagePage = 0x0, ReportSize = 0x7, ReportId = 0x8, ReportCount = 0x9,
                       Push = 0xA, Pop = 0xB;
}
namespace LocalTag {
constexpr std::uint8_t Usage = 0x0, UsageMinimum = 0x1, UsageMaximum = 0x2;
}

constexpr std::uint8_t LongItemPrefix = 0xFE;
constexpr std::uint32_t ApplicationCollection = 0x01;
constexpr std::uint32_t ConstantFlag = 0x01;
constexpr std::uint32_t VariableFlag = 0x02;
constexpr std::size_t MaxPushDepth = 16;
constexpr std::uint32_t MaxReportSize = 256;
constexpr std::uint32_t MaxReportCount = 0xFFFF;
constexpr std::uint64_t MaxReportBytes = 0xFFFF;
constexpr std::uint64_t MaxCaps = 0xFFFF;
constexpr std::size_t ReportIdCount = 256;

struct Item {
    ItemType type = ItemType::Reserved;
    std::uint8_t tag = 0;
    std::uint8_t size = 0;
    std::uint32_t data = 0;
};

struct GlobalState {
    std::uint16_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

struct LocalState {
    std::uint64_t usages = 0;
    std::uint64_t minimums = 0;
    std::uint64_t maximums = 0;
    std::optional<std::uint32_t> lastUsage;
    bool lastUsageExtended = false;
};

// Bits per report identifier of one kind, inside the collection being built.
struct ReportTable {
    std::array<std::uint64_t, ReportIdCount> bits{};
    std::array<bool, ReportIdCount> present{};
};

struct OpenCollection {
    TopLevelCollection collection;
    std::array<ReportTable, 3> reports;
    std::uint64_t buttonCaps = 0;
    std::uint64_t valueCaps = 0;
};

// A closed collection whose lengths wait until it is known whether the device uses identifiers.
struct ClosedCollection {
    TopLevelCollection collection;
    std::array<std::uint64_t, 3> longestBits{};
};

struct ParseState {
    GlobalState global;
    std::vector<GlobalState> pushed;
    LocalState local;
    std::size_t depth = 0;
    std::optional<OpenCollection> open;
    std::vector<ClosedCollection> closed;
    bool usesReportIds = false;
};

std::uint32_t littleEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

// The item at offset, advancing past it; nullopt when it runs past the end. Long items come
// back as Reserved so they are skipped.
std::optional<Item> readItem(std::span<const std::uint8_t> descriptor, std::size_t& offset) {
    const std::uint8_t prefix = descriptor[offset];
    const std::size_t remaining = descriptor.size() - offset - 1;
    if (prefix == LongItemPrefix) {
        if (remaining < 2) return std::nullopt;
        const std::size_t dataSize = descriptor[offset + 1];
        if (remaining - 2 < dataSize) return std::nullopt;
        offset += 3 + dataSize;
        return Item{};
    }
    static constexpr std::array<std::uint8_t, 4> Sizes = {0, 1, 2, 4};
    const std::uint8_t size = Sizes[prefix & 0x03];
    if (remaining < size) return std::nullopt;
    Item item{static_cast<ItemType>((prefix >> 2) & 0x03), static_cast<std::uint8_t>(prefix >> 4),
              size, littleEndian(descriptor.subspan(offset + 1, size))};
    offset += 1 + size;
    return item;
}

bool applyGlobal(ParseState& state, const Item& item) {
    GlobalState& global = state.global;
    switch (item.tag) {
        case GlobalTag::UsagePage:
            global.usagePage = static_cast<std::uint16_t>(item.data);
            return true;
        case GlobalTag::ReportSize:
            global.reportSize = item.data;
            return item.data <= MaxReportSize;
        case GlobalTag::ReportId:
            if (item.data == 0 || item.data >= ReportIdCount) return false;
            global.reportId = static_cast<std::uint8_t>(item.data);
            state.usesReportIds = true;
            return true;
        case GlobalTag::ReportCount:
            global.reportCount = item.data;
            return item.data <= MaxReportCount;
        case GlobalTag::Push:
            if (state.pushed.size() >= MaxPushDepth) return false;
            state.pushed.push_back(global);
            return true;
        case GlobalTag::Pop:
            if (state.pushed.empty()) return false;
            global = state.pushed.back();
            state.pushed.pop_back();
            return true;
        default:  // logical and physical extents, units: no bearing on report layout here
            return true;
    }
}

void applyLocal(LocalState& local, const Item& item) {
    switch (item.tag) {
        case LocalTag::Usage:
            ++local.usages;
            local.lastUsage = item.data;
            local.lastUsageExtended = item.size == 4;
            break;
        case LocalTag::UsageMinimum:
            ++local.minimums;
            break;
        case LocalTag::UsageMaximum:
            ++local.maximums;
            break;
        default:  // designators, strings, delimiters
            break;
    }
}

// How many capabilities one main item brings: one per usage or usage range, at least one.
std::uint64_t capsOf(const LocalState& local) {
    return std::max<std::uint64_t>(1, local.usages + std::max(local.minimums, local.maximums));
}

void countFeatureCaps(ParseState& state, const Item& item) {
    if (item.data & ConstantFlag) return;
    const bool isArray = (item.data & VariableFlag) == 0;
    auto& caps =
        isArray || state.global.reportSize == 1 ? state.open->buttonCaps : state.open->valueCaps;
    caps += capsOf(state.local);
}

bool addReportData(ParseState& state, const Item& item, ReportKind kind) {
    if (!state.open) return true;
    ReportTable& table = state.open->reports[static_cast<std::size_t>(kind)];
    const std::uint8_t id = state.global.reportId;
    table.present[id] = true;
    table.bits[id] +=
        static_cast<std::uint64_t>(state.global.reportSize) * state.global.reportCount;
    if ((table.bits[id] + 7) / 8 + 1 > MaxReportBytes) return false;
    if (kind == ReportKind::Feature) countFeatureCaps(state, item);
    return true;
}

void openCollection(ParseState& state, const Item& item) {
    if (state.depth++ != 0 || item.data != ApplicationCollection) return;
    OpenCollection open;
    if (const auto usage = state.local.lastUsage) {
        open.collection.usagePage = state.local.lastUsageExtended
                                        ? static_cast<std::uint16_t>(*usage >> 16)
                                        : state.global.usagePage;
        open.collection.usage = static_cast<std::uint16_t>(*usage);
    } else {
        open.collection.usagePage = state.global.usagePage;
    }
    state.open = std::move(open);
}

// Report identifiers of one kind in ascending order, and the longest report's bits.
std::uint64_t collectIds(const ReportTable& table, std::vector<std::uint8_t>& ids) {
    std::uint64_t longest = 0;
    for (std::size_t id = 0; id < ReportIdCount; ++id) {
        if (!table.present[id]) continue;
        ids.push_back(static_cast<std::uint8_t>(id));
        longest = std::max(longest, table.bits[id]);
    }
    return longest;
}

bool closeCollection(ParseState& state) {
    if (state.depth == 0) return false;
    if (--state.depth != 0 || !state.open) return true;
    OpenCollection& open = *state.open;
    if (open.buttonCaps > MaxCaps || open.valueCaps > MaxCaps) return false;
    ClosedCollection closed{std::move(open.collection), {}};
    TopLevelCollection& collection = closed.collection;
    closed.longestBits = {collectIds(open.reports[0], collection.inputReportIds),
                          collectIds(open.reports[1], collection.outputReportIds),
                          collectIds(open.reports[2], collection.featureReportIds)};
    collection.featureButtonCaps = static_cast<std::uint16_t>(open.buttonCaps);
    collection.featureValueCaps = static_cast<std::uint16_t>(open.valueCaps);
    state.closed.push_back(std::move(closed));
    state.open.reset();
    return true;
}

bool applyMain(ParseState& state, const Item& item) {
    bool valid = true;
    switch (item.tag) {
        case MainTag::Input:
            valid = addReportData(state, item, ReportKind::Input);
            break;
        case MainTag::Output:
            valid = addReportData(state, item, ReportKind::Output);
            break;
        case MainTag::Feature:
            valid = addReportData(state, item, ReportKind::Feature);
            break;
        case MainTag::Collection:
            openCollection(state, item);
            break;
        case MainTag::EndCollection:
            valid = closeCollection(state);
            break;
        default:
            break;
    }
    state.local = LocalState{};
    return valid;
}

bool applyItem(ParseState& state, const Item& item) {
    switch (item.type) {
        case ItemType::Main:
            return applyMain(state, item);
        case ItemType::Global:
            return applyGlobal(state, item);
        case ItemType::Local:
            applyLocal(state.local, item);
            return true;
        case ItemType::Reserved:
            return true;
    }
    return true;
}

// Bytes of the longest report with its identifier byte; 0 when the kind has no report.
std::uint16_t lengthOf(const std::vector<std::uint8_t>& ids, std::uint64_t bits) {
    if (ids.empty()) return 0;
    return static_cast<std::uint16_t>((bits + 7) / 8 + 1);
}

std::vector<TopLevelCollection> finish(ParseState& state) {
    std::vector<TopLevelCollection> collections;
    collections.reserve(state.closed.size());
    for (auto& [collection, bits] : state.closed) {
        collection.inputReportLength = lengthOf(collection.inputReportIds, bits[0]);
        collection.outputReportLength = lengthOf(collection.outputReportIds, bits[1]);
        collection.featureReportLength = lengthOf(collection.featureReportIds, bits[2]);
        collections.push_back(std::move(collection));
    }
    return collections;
}

std::optional<ParseState> walk(std::span<const std::uint8_t> descriptor) {
    ParseState state;
    for (std::size_t offset = 0; offset < descriptor.size();) {
        const auto item = readItem(descriptor, offset);
        if (!item || !applyItem(state, *item)) return std::nullopt;
    }
    if (state.depth != 0) return std::nullopt;
    return state;
}

}  // namespace

std::optional<std::vector<TopLevelCollection>> ReportDescriptorParser::parse(
    std::span<const std::uint8_t> descriptor) {
    auto state = walk(descriptor);
    if (!state) return std::nullopt;
    return finish(*state);
}

bool ReportDescriptorParser::numbersReports(std::span<const std::uint8_t> descriptor) {
    const auto state = walk(descriptor);
    return !state || state->usesReportIds;
}

std::optional<std::size_t> ReportDescriptorParser::collectionOfInputReport(
    const std::vector<TopLevelCollection>& collections, std::uint8_t reportId) {
    for (std::size_t index = 0; index < collections.size(); ++index) {
        const auto& ids = collections[index].inputReportIds;
        if (std::find(ids.begin(), ids.end(), reportId) != ids.end()) return index;
    }
    return std::nullopt;
}

}  // namespace device
