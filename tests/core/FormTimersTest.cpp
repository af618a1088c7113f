// SPDX-License-Identifier: MIT
#include "core/FormTimers.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "core/VirtualClock.h"

namespace veltra {
namespace {

// The user-interface thread's queue, run by hand so that a tick can be held back.
struct Rig {
    VirtualClock clock;
    std::vector<std::function<void()>> queued;
    std::vector<std::pair<int, std::int64_t>> ticks;
    std::optional<FormTimers> timers{
        std::in_place, clock,
        [this](std::function<void()> work) { queued.push_back(std::move(work)); },
        [this](int id) { ticks.emplace_back(id, clock.NowMs()); }};

    void RunQueued() {
        auto work = std::move(queued);
        queued.clear();
        for (auto& w : work) w();
    }
    void Advance(std::int64_t ms) {
        clock.AdvanceBy(ms);
        RunQueued();
    }
};

TEST(FormTimers, TicksRepeatUntilKilled) {
    Rig rig;
    rig.timers->Set(715, 500);
    rig.Advance(500);
    rig.Advance(500);
    rig.timers->Kill(715);
    rig.Advance(2000);
    EXPECT_EQ(rig.ticks, (std::vector<std::pair<int, std::int64_t>>{{715, 500}, {715, 1000}}));
    EXPECT_FALSE(rig.timers->Active(715));
}

// A tick already on its way when the timer is set anew, killed, or the timers are gone is
// dropped where it arrives.
TEST(FormTimers, TicksQueuedBeforeASetKillOrTheEndAreDropped) {
    Rig rig;
    rig.timers->Set(1, 100);
    rig.timers->Set(2, 100);
    rig.clock.AdvanceBy(100);
    ASSERT_EQ(rig.queued.size(), 2u);
    rig.timers->Set(1, 300);
    rig.timers->Kill(2);
    rig.RunQueued();
    EXPECT_TRUE(rig.ticks.empty());
    rig.Advance(300);
    EXPECT_EQ(rig.ticks, (std::vector<std::pair<int, std::int64_t>>{{1, 400}}));

    rig.clock.AdvanceBy(300);
    ASSERT_EQ(rig.queued.size(), 1u);
    rig.timers.reset();
    rig.RunQueued();
    EXPECT_EQ(rig.ticks.size(), 1u);
    EXPECT_FALSE(rig.clock.NextDeadline().has_value());  // its clock timers went with it
}

}  // namespace
}  // namespace veltra
