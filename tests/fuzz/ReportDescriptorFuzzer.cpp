// Feeds arbitrary bytes to the report-descriptor parser: it must refuse or split them, never
// crash, and what it gives back must hold together.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "device/ReportDescriptorParser.h"

namespace {

using device::ReportDescriptorParser;
using device::TopLevelCollection;

// Identifiers ascend without repeats; a kind has a length exactly when it has reports, and
// that length holds at least the identifier byte.
void checkReports(const std::vector<std::uint8_t>& ids, std::uint16_t length) {
    if (!std::is_sorted(ids.begin(), ids.end())) std::abort();
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) std::abort();
    if (ids.empty() != (length == 0)) std::abort();
}

// Each input report maps to the first collection that lists it.
void checkInputOwners(const std::vector<TopLevelCollection>& collections) {
    for (std::size_t index = 0; index < collections.size(); ++index) {
        for (const auto id : collections[index].inputReportIds) {
            const auto owner = ReportDescriptorParser::collectionOfInputReport(collections, id);
            if (!owner || *owner > index) std::abort();
            const auto& ownerIds = collections[*owner].inputReportIds;
            if (std::find(ownerIds.begin(), ownerIds.end(), id) == ownerIds.end()) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto collections = ReportDescriptorParser::parse(std::span(data, size));
    if (!collections) return 0;
    // Every top-level collection takes at least a Collection and an End Collection item.
    if (collections->size() > size / 3) std::abort();
    for (const auto& collection : *collections) {
        checkReports(collection.inputReportIds, collection.inputReportLength);
        checkReports(collection.outputReportIds, collection.outputReportLength);
        checkReports(collection.featureReportIds, collection.featureReportLength);
    }
    checkInputOwners(*collections);
    return 0;
}
