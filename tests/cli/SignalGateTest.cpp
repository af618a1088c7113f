// SPDX-License-Identifier: MIT
#include "cli/SignalGate.h"

#include <gtest/gtest.h>

#include "core/VirtualClock.h"

namespace veltra::cli {
namespace {

using Verdict = SignalGate::Verdict;

// `timeout` signals the process and its group at once: the copy is no second Ctrl-C. A second
// request ends the run at once only half a second or more after the first, however many
// copies came in between.
TEST(SignalGate, OnlyASignalHalfASecondAfterTheFirstEndsAtOnce) {
    VirtualClock clock;
    SignalGate gate(clock);
    EXPECT_EQ(gate.Take(), Verdict::Stop);
    EXPECT_EQ(gate.Take(), Verdict::Repeat);
    clock.SleepMs(499);
    EXPECT_EQ(gate.Take(), Verdict::Repeat);
    clock.SleepMs(1);
    EXPECT_EQ(gate.Take(), Verdict::EndAtOnce);
}

TEST(SignalGate, TheHalfSecondCountsFromTheFirstSignalNotFromTheProgramsStart) {
    VirtualClock clock;
    clock.SleepMs(60000);
    SignalGate gate(clock);
    clock.SleepMs(5000);
    EXPECT_EQ(gate.Take(), Verdict::Stop);
    clock.SleepMs(100);
    EXPECT_EQ(gate.Take(), Verdict::Repeat);
    clock.SleepMs(400);
    EXPECT_EQ(gate.Take(), Verdict::EndAtOnce);
}

}  // namespace
}  // namespace veltra::cli
