#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "stormcrest/ProgressSegments.h"

using stormcrest::ProgressSegments;
using stormcrest::core::TransferJob;

namespace {

using Shown = std::pair<int, int>;  // segment, bytes done when it lit up

struct SegmentCase {
    const char* what;
    TransferJob job;
    std::vector<int> steps;  // bytes done before each step, as the transfer reports them
    std::vector<Shown> expected;
};

void PrintTo(const SegmentCase& c, std::ostream* out) {
    *out << c.what;
}

// An upload writes 5 bytes a step from the profile's start.
std::vector<int> uploadSteps() {
    std::vector<int> steps;
    for (int done = 0; done < 574; done += 5) steps.push_back(done);
    return steps;
}

// A read-back reads each 41-byte record in nine reads of 5, then once past the key area.
std::vector<int> readBackSteps() {
    std::vector<int> steps;
    for (int record = 0; record < 70; ++record) {
        for (int read = 0; read < 9; ++read) steps.push_back(41 * record + 5 * read);
    }
    steps.push_back(2870);
    return steps;
}

class ProgressSegmentsTest : public ::testing::TestWithParam<SegmentCase> {};

}  // namespace

TEST_P(ProgressSegmentsTest, SegmentsLightUpAsEachThresholdIsPassed) {
    const SegmentCase& c = GetParam();
    ProgressSegments segments;
    segments.start();
    std::vector<Shown> shown;
    for (const int done : c.steps) {
        if (const auto segment = segments.advance(c.job, done)) shown.emplace_back(*segment, done);
    }
    EXPECT_EQ(shown, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ProgressSegmentsTest,
    ::testing::Values(
        // Thresholds 71 x n, passed in steps of 5.
        SegmentCase{
            "upload",
            TransferJob::Upload,
            uploadSteps(),
            {{1, 75}, {2, 145}, {3, 215}, {4, 285}, {5, 360}, {6, 430}, {7, 500}, {8, 570}}},
        // Thresholds 358 x n over the bytes read; the last segment lights twice.
        SegmentCase{"read-back",
                    TransferJob::ReadBack,
                    readBackSteps(),
                    {{2, 363},
                     {3, 717},
                     {4, 1076},
                     {5, 1434},
                     {6, 1793},
                     {7, 2152},
                     {8, 2511},
                     {8, 2869}}}));

TEST(ProgressSegments, StartingAgainBeginsAtTheFirstThreshold) {
    ProgressSegments segments;
    segments.start();
    for (const int done : uploadSteps()) segments.advance(TransferJob::Upload, done);
    segments.start();
    EXPECT_EQ(segments.advance(TransferJob::Upload, 70), std::nullopt);
    EXPECT_EQ(segments.advance(TransferJob::Upload, 75), 1);
}
