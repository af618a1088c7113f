// SPDX-License-Identifier: MIT
#include "tuner/ControlInterface.h"

#include "core/ControlIds.h"
#include "scan/ScanTexts.h"
#include "scan/SetProbe.h"
#include "tuner/GraphBuilding.h"

namespace veltra {
namespace {

// Name fragment handed to FindPinByName, which keeps the last pin whose name contains it.
constexpr const char* kInputPinName = "Input0";

// Clears the dialog's tuner reference and the graph's builder, network provider and media control
// before a new graph is built. GraphState's tunerFilter, tuning space and input pin are left alone
// here; CreateTunerDevice resets tunerFilter itself.
void ReleaseEarlierReferences(GraphState& graph, ControlInterfaceHost& host) {
    host.TunerDevice().reset();
    graph.graphBuilder.reset();
    graph.networkProvider.reset();
    graph.mediaControl.reset();
}

// PCI tuners answer the blind-scan sets on their "Input0" pin. No such pin is no failure: the
// dialog goes on without a control interface.
bool AcquireOnInputPin(const TunerContext& context, ControlInterfaceHost& host) {
    // Cleared first, so a missing pin or a failed query leaves no interface from an earlier
    // acquisition behind.
    context.process.SetControlInterface(nullptr);
    GraphState& graph = context.graph;
    graph.inputPin = FindPinByName(host.TunerDevice(), kInputPinName);
    // No pin means success with the control interface left null.
    if (graph.inputPin == nullptr)
        return true;
    std::shared_ptr<PropertySet> control;
    // A failing status and a successful one that returns no interface are both treated as failure.
    if (Failed(graph.inputPin->QueryPropertySet(control)) || control == nullptr) {
        host.DialogForm().MessageBox(texts::kPinQueryFailed, texts::kCaptionError,
                                     MessageIcon::None);
        return false;
    }
    context.process.SetControlInterface(std::move(control));
    return true;
}

// The filter's own interface; kept when it speaks the CTRL set (USB tuners).
bool AcquireOnFilter(const TunerContext& context, ControlInterfaceHost& host) {
    context.process.SetControlInterface(nullptr);
    const std::shared_ptr<Filter>& device = host.TunerDevice();
    // With no tuner filter nothing is queried, and UsesCtrlSet is handed a null interface.
    if (device != nullptr) {
        std::shared_ptr<PropertySet> control;
        if (Failed(device->QueryPropertySet(control)) || control == nullptr) {
            host.DialogForm().MessageBox(texts::kFilterQueryFailed, texts::kCaptionError,
                                         MessageIcon::None);
            return false;
        }
        context.process.SetControlInterface(std::move(control));
    }
    // The filter's interface is kept only when it speaks the CTRL set; otherwise AcquireOnInputPin
    // clears it and looks on the pin instead.
    if (UsesCtrlSet(context.process.ControlInterface().get())) return true;
    return AcquireOnInputPin(context, host);
}

}  // namespace

bool AcquireControlInterface(const TunerContext& context, ControlInterfaceHost& host) {
    // Runs before building, so the graph slots are empty when BuildFilterGraph fills them.
    ReleaseEarlierReferences(context.graph, host);
    BuildFilterGraph(context, context.process.selectedDevice, host.DialogForm());
    // The dialog's reference follows whatever the graph now holds. It is null when binding failed
    // or when the graph was released again after a failed connection.
    host.TunerDevice() = context.graph.tunerFilter;
    // BuildFilterGraph writes tunerFilter's family unless it returned before that step (index -1,
    // or no network provider); then the earlier value decides. Its return value is not looked at
    // here.
    if (context.process.tunerFamily == 0) {
        host.DialogForm().MessageBox(texts::kNotBlindScanCard,
                                     host.ApplicationTitle(), MessageIcon::None);
        host.CancelDialog();
        return false;
    }
    if (!AcquireOnFilter(context, host)) return false;
    Form& form = host.DialogForm();
    // Only reached once an interface was searched for, so the dialog is left ready to start a
    // scan.
    form.SetText(ids::kStatus, "Waiting user to start Blind Scan!");
    form.Enable(ids::kStart, true);
    form.Enable(ids::kStop, false);
    host.WriteForm();
    return true;
}

void ReleaseFilterGraph(const TunerContext& context) {
    GraphState& graph = context.graph;
    // Stopped first, so the graph is no longer running when its filters are removed.
    if (graph.mediaControl)
        graph.mediaControl->Stop();
    if (context.process.ControlInterface()) {
        // A scan worker keeps its own reference for as long as it uses the interface, so this
        // only drops the process-wide one and never waits for the worker.
        std::lock_guard lock(context.process.graphMutex);
        context.process.SetControlInterface(nullptr);
    }
    // Removal goes through the builder, so the provider leaves the graph only when both references
    // exist; the references are dropped either way.
    if (graph.networkProvider && graph.graphBuilder) {
        graph.graphBuilder->RemoveFilter(graph.networkProvider);
    }
    graph.mediaControl.reset();
    graph.networkProvider.reset();
    // The tuner filter is removed the same way and reset even when no builder is left.
    if (graph.tunerFilter) {
        if (graph.graphBuilder)
            graph.graphBuilder->RemoveFilter(graph.tunerFilter);
        graph.tunerFilter.reset();
    }
    // The builder goes last, after both removals have used it.
    graph.graphBuilder.reset();
}

void TeardownOnDestroy(const TunerContext& context, const std::function<void()>& stopPass) {
    // The stop command runs before the graph is released, while the control interface it may use
    // still exists.
    if (context.process.tunerFamily != 0 && context.process.ControlInterface() && stopPass) {
        stopPass();
    }
    ReleaseFilterGraph(context);
    // Called after the release, so the platform objects are dropped while the platform is still in
    // use on this thread.
    context.platform.Uninitialize();
}

}  // namespace veltra
