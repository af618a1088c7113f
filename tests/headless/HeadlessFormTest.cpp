// SPDX-License-Identifier: MIT
#include "headless/HeadlessForm.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/VirtualClock.h"

namespace veltra {
namespace {

class TimerLog : public FormEvents {
public:
    TimerLog(HeadlessForm& form, VirtualClock& clock) : m_form(form), m_clock(clock) {}
    // Records the virtual time of each tick and kills the timer on the third, so a repeating timer
    // stops without outside help.
    void OnTimer(int id) override {
        ticks.push_back(m_clock.NowMs());
        if (ticks.size() == 3) m_form.KillTimer(id);
    }
    std::vector<std::int64_t> ticks;

private:
    HeadlessForm& m_form;
    VirtualClock& m_clock;
};

TEST(HeadlessForm, WindowTimersRepeatUntilKilled) {
    VirtualClock clock;
    HeadlessForm form(clock);
    TimerLog log(form, clock);
    form.SetEvents(&log);
    form.SetTimer(7, 500);
    form.RunUntilIdle();
    // A 500 ms interval starting at time zero gives ticks at 500, 1000 and 1500; RunUntilIdle
    // moves the virtual time forward.
    EXPECT_EQ(log.ticks, (std::vector<std::int64_t>{500, 1000, 1500}));
    EXPECT_FALSE(form.TimerActive(7));
}

TEST(HeadlessForm, SentWorkRunsOnTheFormsThreadInOrder) {
    VirtualClock clock;
    HeadlessForm form(clock);
    const auto formThread = std::this_thread::get_id();
    std::vector<int> order;
    // The thread is started through the clock so its sleeps count as clock waits; three sleeps of
    // 100 ms bring virtual time to 300.
    std::thread worker = clock.StartThread([&] {
        for (int i = 0; i < 3; ++i) {
            form.Send([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), formThread);
                order.push_back(i);
            });
            clock.SleepMs(100);
        }
    });
    form.RunUntilIdle();
    worker.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(clock.NowMs(), 300);
}

}  // namespace
}  // namespace veltra
