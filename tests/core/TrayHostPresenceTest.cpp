/*
 * Checks that TrayHostPresence, given whether a tray host is available at each observation,
 * returns the action for that step. A missing host is reported only the first time it is seen
 * missing, and every return after an absence asks for the icon to be added again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TrayHostPresence.h"

using stormcrest::core::TrayHostPresence;
using Action = TrayHostPresence::Action;

TEST(TrayHostPresence, TellsAMissingHostOnceAndAddsTheIconWheneverOneAppears) {
    struct Case {
        const char* what;
        std::vector<bool> seen;
        std::vector<Action> actions;
    };
    const Case cases[] = {
        {"a host from the start", {true, true}, {Action::Nothing, Action::Nothing}},
        {"none at the start, told once",
         {false, false, false},
         {Action::TellNoIcon, Action::Nothing, Action::Nothing}},
        {"a host that comes later",
         {false, true, true},
         {Action::TellNoIcon, Action::AddIconAgain, Action::Nothing}},
        {"a host that restarts, twice, told only the first time",
         {true, false, true, false, true},
         {Action::Nothing, Action::TellNoIcon, Action::AddIconAgain, Action::Nothing,
          Action::AddIconAgain}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, since whether the user has already been told is kept
        // across observations.
        TrayHostPresence presence;
        std::vector<Action> actions;
        // Observations are fed in order, and each one's action is recorded to compare against the
        // whole expected sequence.
        for (bool available : c.seen) actions.push_back(presence.observe(available));
        EXPECT_EQ(actions, c.actions) << c.what;
    }
}
