#include "core/Clock.h"

namespace veltra {
namespace {

thread_local const Clock* t_owner = nullptr;

}  // namespace

std::thread Clock::StartThread(std::function<void()> body) {
    ThreadStarting();  // counted before it runs, so the clock never sees it missing
    return std::thread([this, body = std::move(body)] {
        t_owner = this;
        body();
        ThreadEnded();
    });
}

bool Clock::OnClockThread() const { return t_owner == this; }

}  // namespace veltra
