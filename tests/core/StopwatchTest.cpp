/*
 * Checks the digits the stopwatch shows after a given number of one-second ticks, including the
 * wrap from 23:59:59 back to 00:00:00, and that a reset clears the minutes and seconds but keeps
 * the hours.
 */
#include <gtest/gtest.h>

#include "core/Stopwatch.h"

using namespace stormcrest::core;

namespace {

// Splits each field into tens and units, so hms(10, 1, 1) gives {1, 0, 0, 1, 0, 1}.
Stopwatch::Digits hms(int h, int m, int s) {
    return {h / 10, h % 10, m / 10, m % 10, s / 10, s % 10};
}

void run(Stopwatch& watch, int seconds) {
    for (int i = 0; i < seconds; ++i) watch.tick();
}

}  // namespace

TEST(StopwatchTest, CountsAndRollsOverHoursAndDays) {
    struct Case {
        int ticks;
        Stopwatch::Digits shown;
    };
    const Case cases[] = {
        {1, hms(0, 0, 1)},
        {59, hms(0, 0, 59)},
        {60, hms(0, 1, 0)},
        {3599, hms(0, 59, 59)},
        {3600, hms(1, 0, 0)},
        {10 * 3600 + 61, hms(10, 1, 1)},
        {24 * 3600 - 1, hms(23, 59, 59)},
        {24 * 3600, hms(0, 0, 0)},
        {24 * 3600 + 1, hms(0, 0, 1)},
    };
    // Each case uses a fresh watch, so the tick counts are absolute and never add up across rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        Stopwatch watch;
        run(watch, c.ticks);
        EXPECT_EQ(watch.digits(), c.shown);
    }
}

TEST(StopwatchTest, ResetClearsMinutesAndSecondsAndKeepsTheHours) {
    Stopwatch watch;
    // 3723 ticks put the watch at 01:02:03, so the reset has all three fields to act on.
    run(watch, 3600 + 2 * 60 + 3);
    ASSERT_EQ(watch.digits(), hms(1, 2, 3));
    watch.reset();
    EXPECT_EQ(watch.digits(), hms(1, 0, 0));
    EXPECT_EQ(watch.hours(), 1);
    watch.tick();
    EXPECT_EQ(watch.digits(), hms(1, 0, 1));
}
