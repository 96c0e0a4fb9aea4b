/*
 * Builds a TopLevelCollection for tests to compare against. The constructor sets the usage page
 * and usage, and input, output and feature each set one direction's report ids and length and
 * return the builder so calls can be chained. Fields no call sets keep TopLevelCollection's
 * defaults. Converting to TopLevelCollection returns a copy of what has been set.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "device/TopLevelCollection.h"

namespace device::test {

// Writes an expected top-level collection as its usage and the reports it has, naming only
// what is there.
class ExpectedCollection {
  public:
    using Ids = std::vector<std::uint8_t>;

    ExpectedCollection(std::uint16_t usagePage, std::uint16_t usage) {
        collection_.usagePage = usagePage;
        collection_.usage = usage;
    }
    ExpectedCollection& input(Ids ids, std::uint16_t length) {
        collection_.inputReportIds = std::move(ids);
        collection_.inputReportLength = length;
        return *this;
    }
    ExpectedCollection& output(Ids ids, std::uint16_t length) {
        collection_.outputReportIds = std::move(ids);
        collection_.outputReportLength = length;
        return *this;
    }
    ExpectedCollection& feature(Ids ids, std::uint16_t length, std::uint16_t buttonCaps,
                                std::uint16_t valueCaps) {
        collection_.featureReportIds = std::move(ids);
        collection_.featureReportLength = length;
        collection_.featureButtonCaps = buttonCaps;
        collection_.featureValueCaps = valueCaps;
        return *this;
    }
    // Returns by value, so the builder can be passed wherever a TopLevelCollection is expected and
    // stays unchanged.
    operator TopLevelCollection() const { return collection_; }

  private:
    TopLevelCollection collection_;
};

}  // namespace device::test
