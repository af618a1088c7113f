// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Form.h"
#include "tuner/TunerContext.h"

namespace veltra {

// What the main dialog offers the graph-building step of its initialisation.
class ControlInterfaceHost {
public:
    virtual ~ControlInterfaceHost() = default;
    // The dialog's form: message boxes, the status text and the Start and Stop buttons.
    virtual Form& DialogForm() = 0;
    // Caption of the messages that name none of their own.
    virtual std::string ApplicationTitle() = 0;
    // Moves the dialog's data into its controls.
    virtual void WriteForm() = 0;
    // The dialog's cancel action (its close sequence).
    virtual void CancelDialog() = 0;
    // The dialog's own reference to the tuner filter.
    virtual std::shared_ptr<Filter>& TunerDevice() = 0;
};

// Builds the graph for the selected device and obtains the control interface: on the tuner
// filter for USB tuners, on its "Input0" pin for PCI tuners. With family 0 it tells the user
// and cancels the dialog. False when the initialisation ends early (the dialog's remaining
// steps are skipped); true when the dialog is ready (status text and buttons set).
bool AcquireControlInterface(const TunerContext& context, ControlInterfaceHost& host);

// Releases the graph and the control interface; the tuning space and the input pin stay.
//
// A scan worker may still be using the control interface. It never waits for one: the worker
// took its own copy from ProcessState::ControlInterface() and uses only that copy, so dropping
// the process-wide reference (under graphMutex, held only for that) leaves the interface
// alive until the worker lets go, and a worker waiting on a sent message cannot deadlock it.
// This relies on: workers never holding graphMutex; the object behind the interface staying
// usable while referenced after its filter has left the graph (the Windows adapter keeps its
// own COM reference); and the worker's platform use not ending with the main thread's (it
// joins the multithreaded apartment itself, or the dialog joins it before Uninitialize).
void ReleaseFilterGraph(const TunerContext& context);

// The main window's destruction: the stop command (through `stopPass`, only for a non-zero
// family and with a control interface), the release of the graph, then the end of the
// platform's use on this thread.
void TeardownOnDestroy(const TunerContext& context, const std::function<void()>& stopPass);

}  // namespace veltra
