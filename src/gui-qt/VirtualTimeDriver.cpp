#include "gui-qt/VirtualTimeDriver.h"

#include <QAbstractEventDispatcher>
#include <QThread>

namespace veltra::qt {

VirtualTimeDriver::VirtualTimeDriver(VirtualClock& clock, UiThread& ui) : m_clock(clock), m_ui(ui) {
    auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    m_idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                              [this] { MaybeAdvance(); });
    std::weak_ptr<int> alive = m_alive;
    m_clock.SetActivityListener([this, alive] {
        m_ui.Post([this, alive] {
            if (alive.lock()) MaybeAdvance();
        });
    });
}

VirtualTimeDriver::~VirtualTimeDriver() {
    m_clock.SetActivityListener(nullptr);
    QObject::disconnect(m_idle);
}

// The clock first, the queue second: a sender queues its work before it counts as waiting, so
// a quiescent clock with an empty queue really has nothing left to do at this time.
void VirtualTimeDriver::MaybeAdvance() {
    if (!m_clock.IsQuiescent()) return;
    if (m_ui.Pending() > 0) return;
    m_clock.AdvanceToNextDeadline();
}

}  // namespace veltra::qt
