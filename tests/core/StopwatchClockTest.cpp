#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/StopwatchClock.h"

using namespace stormcrest::core;

namespace {

// A step of the user and of the event loop: what happens at a time, and the seconds a look at
// the clock then finds.
struct Step {
    std::int64_t at;
    enum { Start, Stop, Look } what;
    int seconds = 0;
};

struct ClockCase {
    std::string name;
    std::vector<Step> steps;
};

class StopwatchClockTest : public testing::TestWithParam<ClockCase> {};

TEST_P(StopwatchClockTest, CountsWholeSecondsOfTheTimeGiven) {
    StopwatchClock clock;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.at);
        if (step.what == Step::Start) clock.start(step.at);
        if (step.what == Step::Stop) clock.stop();
        if (step.what == Step::Look) {
            EXPECT_EQ(clock.secondsPassed(step.at), step.seconds);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StopwatchClockTest,
    testing::Values(
        ClockCase{"OneSecondALook",
                  {{0, Step::Start},
                   {999, Step::Look, 0},
                   {1000, Step::Look, 1},
                   {2001, Step::Look, 1},
                   {2999, Step::Look, 0},
                   {3000, Step::Look, 1}}},
        // A loop stalled for 3.5 s loses none of them, and keeps the half second under way.
        ClockCase{"StalledLoopLosesNoSecond",
                  {{100, Step::Start}, {3600, Step::Look, 3}, {4100, Step::Look, 1}}},
        // A start while running keeps the second under way: clicking START again and again
        // must not hold the display still.
        ClockCase{"StartWhileRunningKeepsTheSecond",
                  {{0, Step::Start},
                   {600, Step::Start},
                   {900, Step::Start},
                   {1000, Step::Look, 1},
                   {1999, Step::Start},
                   {2000, Step::Look, 1}}},
        // Stopped, it counts nothing; started again, the second begins anew.
        ClockCase{"StopDropsTheSecondUnderWay",
                  {{0, Step::Start},
                   {700, Step::Stop},
                   {5000, Step::Look, 0},
                   {5000, Step::Start},
                   {5999, Step::Look, 0},
                   {6000, Step::Look, 1}}},
        ClockCase{"NeverStartedCountsNothing", {{10000, Step::Look, 0}}},
        ClockCase{"TimeBeforeTheStartCountsNothing",
                  {{5000, Step::Start}, {4000, Step::Look, 0}, {6000, Step::Look, 1}}}),
    [](const testing::TestParamInfo<ClockCase>& row) { return row.param.name; });

}  // namespace
