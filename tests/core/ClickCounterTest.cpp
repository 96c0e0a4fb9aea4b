/*
 * Checks ClickCounter's double-click rule. startsFor feeds one counter the click times in
 * milliseconds and records the times at which click returned true. The window opens at a click
 * that finds no open window and lasts 500 ms, even past a start. A start resets the count to 0,
 * and a click after the window has run out opens a new window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ClickCounter.h"

using stormcrest::core::ClickCounter;
using stormcrest::core::TransferTime;

namespace {

// The clicks at the given moments, and the moments at which one started the program.
std::vector<int> startsFor(const std::vector<int>& clicksAtMs) {
    ClickCounter counter;
    std::vector<int> starts;
    for (int at : clicksAtMs) {
        // TransferTime is built from the millisecond value.
        if (counter.click(TransferTime(at))) starts.push_back(at);
    }
    return starts;
}

}  // namespace

TEST(ClickCounter, TwoClicksWithinHalfASecondOfTheFirstStartTheProgram) {
    struct Case {
        const char* what;
        std::vector<int> clicks;
        std::vector<int> starts;
    };
    // For example, in {0, 100, 300, 550} the start at 100 leaves the window from 0 open. 300
    // counts as 1 inside it, but 550 falls outside it and opens a new window alone, so there is no
    // second start. The same holds for {0, 100, 200}.
    const Case cases[] = {
        {"one click", {0}, {}},
        {"double click", {0, 120}, {120}},
        {"second click just inside", {0, 499}, {499}},
        {"second click too late", {0, 500}, {}},
        {"three quick clicks start once", {0, 100, 200}, {100}},
        {"a late click opens a new window", {0, 600, 700}, {700}},
        {"a third click after a pair counts alone once the window ends", {0, 100, 300, 550}, {100}},
        {"two pairs", {0, 100, 1000, 1100}, {100, 1100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startsFor(c.clicks), c.starts) << c.what;
    }
}

TEST(ClickCounter, TheWindowOpensAtTheFirstClickNotTheLast) {
    ClickCounter counter;
    // The first click opens the window at 0 and counts 1.
    EXPECT_FALSE(counter.click(TransferTime(0)));
    EXPECT_EQ(counter.count(), 1u);
    // A click at 500 ms finds the first one forgotten.
    EXPECT_FALSE(counter.click(TransferTime(500)));
    EXPECT_EQ(counter.count(), 1u);
    // 999 is 499 ms after 500, inside the new window, so it starts the program and resets the
    // count.
    EXPECT_TRUE(counter.click(TransferTime(999)));
    EXPECT_EQ(counter.count(), 0u);
}
