#include "gui-qt/UiThread.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include "core/VirtualClock.h"

namespace veltra::qt {

UiThread::UiThread(Clock& clock) : m_clock(clock), m_thread(std::this_thread::get_id()) {
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe2 failed");
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { RunOne(); });
}

UiThread::~UiThread() {
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void UiThread::Wake() {
    const char byte = 1;
    while (::write(m_pipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

void UiThread::Post(std::function<void()> work) {
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
        wake = !m_signalled;
        m_signalled = true;
    }
    if (wake) Wake();
}

// One item per wake-up, taken off the queue before it runs: work that opens a modal loop
// (a message box) leaves the rest to that loop, and the wake-up for the rest is sent first.
void UiThread::RunOne() {
    char byte = 0;
    while (::read(m_pipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    std::function<void()> work;
    bool more = false;
    {
        std::lock_guard lock(m_mutex);
        m_signalled = false;
        if (m_queue.empty()) return;
        work = std::move(m_queue.front());
        m_queue.pop_front();
        more = !m_queue.empty();
        m_signalled = more;
    }
    if (more) Wake();
    work();
}

std::size_t UiThread::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void UiThread::Send(const std::function<void()>& work) {
    if (OnThread()) {
        work();
        return;
    }
    auto done = std::make_shared<bool>(false);
    Post([this, &work, done] {
        work();
        m_clock.WaitEnded();  // on the sender's behalf, before it can run again
        std::lock_guard lock(m_mutex);
        *done = true;
        m_sent.notify_all();
    });
    // Counted as waiting only once the work is queued: the time driver looks at the clock
    // first and the queue second, so it never moves time past queued work.
    m_clock.WaitBegins();
    std::unique_lock lock(m_mutex);
    m_sent.wait(lock, [&] { return *done; });
}

std::chrono::milliseconds UiThread::DefaultGuard() const {
    if (dynamic_cast<VirtualClock*>(&m_clock)) return std::chrono::seconds(20);
    return std::chrono::hours(24);  // a real driver may take its while
}

bool UiThread::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    // `done` may turn true on another thread without an event for this one: look again often.
    QTimer tick;
    tick.start(20);
    const auto end = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace veltra::qt
