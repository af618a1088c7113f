// SPDX-License-Identifier: MIT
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
        NotifyThreadEnd();
    });
}

void Clock::SetThreadEndListener(std::function<void()> listener) {
    const std::lock_guard lock(m_listenerMutex);
    m_threadEndListener = std::move(listener);
}

void Clock::NotifyThreadEnd() {
    const std::lock_guard lock(m_listenerMutex);
    if (m_threadEndListener) m_threadEndListener();
}

bool Clock::OnClockThread() const { return t_owner == this; }

}  // namespace veltra
