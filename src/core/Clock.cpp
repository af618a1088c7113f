#include "core/Clock.h"

namespace veltra {

std::thread Clock::StartThread(std::function<void()> body) {
    ThreadStarting();  // counted before it runs, so the clock never sees it missing
    return std::thread([this, body = std::move(body)] {
        body();
        ThreadEnded();
    });
}

}  // namespace veltra
