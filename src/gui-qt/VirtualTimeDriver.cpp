// SPDX-License-Identifier: MIT
#include "gui-qt/VirtualTimeDriver.h"

#include <QAbstractEventDispatcher>
#include <QThread>

namespace veltra::qt {

VirtualTimeDriver::VirtualTimeDriver(VirtualClock& clock, UiThread& ui) : m_clock(clock), m_ui(ui) {
    auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    // The connection is kept so the destructor can undo it; aboutToBlock comes from the dispatcher
    // of the thread that makes the driver.
    m_idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                              [this] { MaybeAdvance(); });
    // Only a weak copy goes into the posted look, so a look that runs after the driver is
    // destroyed finds it expired and does nothing.
    std::weak_ptr<int> alive = m_alive;
    m_clock.SetActivityListener([this, alive] {
        m_ui.Post([this, alive] {
            if (alive.lock()) MaybeAdvance();
        });
    });
}

VirtualTimeDriver::~VirtualTimeDriver() {
    // The listener is cleared first, so no clock thread can queue another look while the driver is
    // taken apart.
    m_clock.SetActivityListener(nullptr);
    QObject::disconnect(m_idle);
}

void VirtualTimeDriver::MaybeAdvance() {
    if (m_clock.IsIdle([this] { return m_ui.Pending(); }))
        m_clock.AdvanceToNextDeadline();
}

}  // namespace veltra::qt
