// SPDX-License-Identifier: MIT
#include "gui-qt/UiThread.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>

namespace veltra::qt {

UiThread::UiThread(TimeDriver& time)
    : m_time(time), m_clock(time.DrivenClock()), m_work(m_clock, [this] {
          if (!m_signalled.exchange(true)) Wake();
      }) {
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe2 failed");
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { RunOne(); });
    auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    m_aboutToBlock = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                      [this] { MoveTimeIfStill(); });
    // A wait for what a clock thread leaves as it ends wakes then. The look runs from this
    // thread's own queue, which goes with it.
    m_time.SetLoopListener([this] { Post([this] { MoveTimeIfStill(); }); });
}

UiThread::~UiThread() {
    m_time.SetLoopListener(nullptr);
    QObject::disconnect(m_aboutToBlock);
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void UiThread::Wake() {
    const char byte = 1;
    while (::write(m_pipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

void UiThread::Post(std::function<void()> work) { m_work.Post(std::move(work)); }

// One item per wake-up, taken off the queue before it runs: work that opens a modal loop
// (a message box) leaves the rest to that loop, and the wake-up for the rest is sent first.
// The flag is cleared before the take, so a post racing with it wakes the loop once more
// rather than never.
void UiThread::RunOne() {
    char byte = 0;
    while (::read(m_pipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    m_signalled = false;
    bool more = false;
    auto work = m_work.Take(more);
    if (more && !m_signalled.exchange(true)) Wake();
    if (work) (*work)();
}

std::size_t UiThread::Pending() const { return m_work.Pending(); }

void UiThread::Send(const std::function<void()>& work) { m_work.Send(work); }

std::chrono::milliseconds UiThread::DefaultGuard() const {
    return m_time.LoopGuard();
}

void UiThread::MoveTimeIfStill() {
    if (m_time.IsStill([this] { return Pending(); })) m_time.MoveTimeOn();
}

bool UiThread::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    // What `done` waits for ends with a clock thread, whose end posts to this thread.
    const auto end = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace veltra::qt
