// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QMetaObject>

#include "core/VirtualClock.h"
#include "gui-qt/UiThread.h"

namespace veltra::qt {

// Moves virtual time on for dialogs that run in Qt's event loop, so that tests and the
// screenshot tool run whole scans (polls every two seconds, the 500 ms continuation, the
// notice's six seconds) without waiting for real.
//
// Time may move only when nothing else can happen: every thread of the clock waits (sleeps,
// or waits for a sent message) and no work is queued for the user-interface thread. Two things
// make the driver look:
//  - the event dispatcher's aboutToBlock, emitted whenever a loop of this thread (the outer
//    one, a modal dialog's, a message box's) is about to wait for events;
//  - the clock's activity listener: a clock thread began to wait or ended. It runs on that
//    thread, so it only queues a look on the user-interface thread, which also wakes its loop.
// Advancing runs the clock's due timers on this thread (they only queue work) and wakes the
// sleepers whose deadline has come; whatever they do next wakes the loop again.
class VirtualTimeDriver {
public:
    VirtualTimeDriver(VirtualClock& clock, UiThread& ui);
    ~VirtualTimeDriver();
    VirtualTimeDriver(const VirtualTimeDriver&) = delete;
    VirtualTimeDriver& operator=(const VirtualTimeDriver&) = delete;

private:
    void MaybeAdvance();

    VirtualClock& m_clock;
    UiThread& m_ui;
    QMetaObject::Connection m_idle;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // looks queued after us are dropped
};

}  // namespace veltra::qt
