#include <gtest/gtest.h>

#include "cli/ProgramStart.h"

namespace veltra::cli {
namespace {

using namespace std::chrono_literals;

TEST(ProgramStart, CountsTheLoadingTimeBackFromMainUpToItsCap) {
    const auto now = std::chrono::steady_clock::time_point(10s);
    const struct {
        std::chrono::nanoseconds used;
        std::chrono::nanoseconds before;
    } cases[] = {
        {0ns, 0ns},          // nothing used: main is the start
        {2345us, 2345us},    // loading and run-time set-up
        {50ms, 50ms},        // the cap itself
        {3s, 50ms},          // a wrapper ran first in the same process: not the program's time
        {-1ms, 0ns},         // a clock that reads back never moves the start past main
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartBefore(now, c.used), now - c.before) << c.used.count();
    }
}

TEST(ProgramStart, ThisProcessStartedBeforeNowAndWithinTheCap) {
    const auto before = std::chrono::steady_clock::now();
    const auto start = ProgramStart();
    const auto after = std::chrono::steady_clock::now();
    EXPECT_LE(start, after);
    EXPECT_GE(start, before - kLoadTimeCap);
}

}  // namespace
}  // namespace veltra::cli
