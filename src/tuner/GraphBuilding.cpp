// SPDX-License-Identifier: MIT
#include "tuner/GraphBuilding.h"

#include <optional>

#include "scan/ScanTexts.h"
#include "tuner/ControlInterface.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/NarrowText.h"
#include "tuner/NetworkProvider.h"
#include "tuner/PlatformIds.h"
#include "tuner/TunerFamily.h"

namespace veltra {
namespace {


// A pin counts as connected only when the query succeeds and actually returns a peer.
bool IsConnected(Pin& pin) {
    std::shared_ptr<Pin> peer;
    return Succeeded(pin.ConnectedTo(peer)) && peer != nullptr;
}

// Tries every free input pin of `downstream` for `output`. S_Ok at the first connection, the
// error when the downstream pins cannot be listed, nothing when no pin took the connection.
std::optional<HResult> ConnectToDownstream(const TunerContext& context,
                                           const std::shared_ptr<GraphBuilder>& graph,
                                           const std::shared_ptr<Pin>& output,
                                           const std::shared_ptr<Filter>& downstream) {
    std::shared_ptr<PinEnum> pins;
    // A missing downstream filter is treated like a failed enumeration.
    const HResult hr = downstream ? downstream->EnumPins(pins) : E_Fail;
    if (Failed(hr) || pins == nullptr) {
        context.log.Write("FAIL: Cannot enumerate pins on downstream filter!\n");
        return Failed(hr) ? hr : E_Fail;
    }
    std::shared_ptr<Pin> input;
    // The walk ends at the first status other than S_Ok or at the first null pin.
    while (pins->Next(input) == S_Ok && input != nullptr) {
        PinInfo info;
        // A downstream pin whose info cannot be read is skipped rather than ending the search.
        if (Failed(input->QueryPinInfo(info))) continue;
        std::shared_ptr<Pin> peer;
        const HResult connected = input->ConnectedTo(peer);
        // VFW_E_NotConnected means the pin is free. Any other failure skips only this pin.
        if (Failed(connected) && connected != VFW_E_NotConnected) {
            context.log.Write("FAIL: Failed in pIPinDownstream->ConnectedTo()!\n");
            continue;
        }
        const bool free = Failed(connected) || peer == nullptr;
        if (info.direction == PinDirection::Input && free && graph != nullptr &&
            Succeeded(graph->Connect(output, input))) {
            // The first connection the graph accepts ends the whole search.
            return S_Ok;
        }
    }
    // Nothing connected, so ConnectFilters moves on to its next output pin and lists the
    // downstream pins afresh.
    return std::nullopt;
}

}  // namespace

HResult ConnectFilters(const TunerContext& context, const std::shared_ptr<GraphBuilder>& graph,
                       const std::shared_ptr<Filter>& upstream,
                       const std::shared_ptr<Filter>& downstream) {
    std::shared_ptr<PinEnum> pins;
    const HResult hr = upstream ? upstream->EnumPins(pins) : E_Fail;
    if (Failed(hr) || pins == nullptr) {
        context.log.Write("FAIL: Cannot Enumerate Upstream Filter's Pins\n");
        return Failed(hr) ? hr : E_Fail;
    }
    std::shared_ptr<Pin> output;
    while (pins->Next(output) == S_Ok && output != nullptr) {
        PinInfo info;
        const HResult infoResult = output->QueryPinInfo(info);
        // Unlike a downstream pin, an upstream pin whose info cannot be read aborts the whole
        // connection.
        if (Failed(infoResult)) {
            context.log.Write("FAIL: Cannot Obtain Upstream Filter's PIN_INFO\n");
            return infoResult;
        }
        // Only output pins that are still free are offered downstream.
        if (info.direction != PinDirection::Output || IsConnected(*output)) continue;
        // A listing error from the downstream filter ends here with that error; an empty result
        // moves on to the next output.
        if (const auto result = ConnectToDownstream(context, graph, output, downstream)) {
            return *result;
        }
    }
    // E_Fail when no output pin connected, including when the upstream filter has no free output
    // pin.
    return E_Fail;
}

std::shared_ptr<Pin> FindPinByName(const std::shared_ptr<Filter>& filter, const std::string& text) {
    if (filter == nullptr || text.empty()) return nullptr;
    std::shared_ptr<PinEnum> pins;
    if (Failed(filter->EnumPins(pins)) || pins == nullptr) return nullptr;
    // Reset so the match search starts at the first pin.
    pins->Reset();
    std::shared_ptr<Pin> found;
    std::shared_ptr<Pin> pin;
    while (pins->Next(pin) == S_Ok && pin != nullptr) {
        PinInfo info;
        if (Failed(pin->QueryPinInfo(info))) continue;
        // Names are cut to 79 characters before matching, so text that lies beyond that point is
        // never found.
        const std::string name = NarrowText(info.name, std::string::npos, kMaxPinNameChars);
        if (name.find(text) != std::string::npos) found = pin;  // the last match wins
    }
    return found;
}

HResult CreateTunerDevice(const TunerContext& context, const std::shared_ptr<GraphBuilder>& graph,
                          int deviceIndex, std::shared_ptr<Filter>& filter) {
    filter.reset();
    auto enumerator = enum_create(context, platform_ids::KSCATEGORY_BDA_NETWORK_TUNER);
    if (enumerator == nullptr) return E_Fail;
    bool bound = false;
    // The walk stops once the device at deviceIndex is bound. Example with deviceIndex 2:
    // positions 0 and 1 are passed over, and position 2 is bound. If that bind fails, the walk
    // runs on to the end, but no later device can match the index, so bound stays false.
    for (int i = 0; !bound && enum_next(enumerator.get()) == 0; ++i) {
        bound = i == deviceIndex && Succeeded(enum_bind(enumerator.get(), filter)) && filter;
    }
    if (!bound) {
        filter.reset();
        enum_free(std::move(enumerator));
        return E_Fail;
    }
    // The name is read again only for the log; its status is ignored, and an unreadable name logs
    // as empty.
    enum_get_name(enumerator.get(), context.log);
    constexpr int kTunerType = 1;  // every device of the tuner category
    context.log.LogPrintf("BDA Device Name: [%s]      (Tuner Type:%d)",
                          NarrowText(enumerator->wideName).c_str(), kTunerType);
    enum_free(std::move(enumerator));
    // The filter is added under a name the graph chooses, and AddFilter's status becomes the
    // result. Without a graph the result is E_Fail, yet the filter stays set.
    return graph ? graph->AddFilter(filter, L"") : E_Fail;
}

int BuildFilterGraph(const TunerContext& context, int deviceIndex, Form& owner) {
    // With no selection nothing is built, and the result is still 0.
    if (deviceIndex == -1) return 0;
    GraphState& graph = context.graph;
    // A builder that could not be created stays null; later steps test for it before each use.
    context.platform.CreateFilterGraph(graph.graphBuilder);
    if (graph.graphBuilder)
        graph.graphBuilder->QueryMediaControl(graph.mediaControl);

    graph.networkProvider = CreateDVBSNetworkProvider(context);
    if (graph.networkProvider == nullptr) {
        // This early return leaves tunerFilter empty and tunerFamily as it was.
        owner.MessageBox(texts::kNetworkProviderFailed, texts::kCaptionError, MessageIcon::None);
        return 0;
    }
    if (graph.graphBuilder) {
        graph.graphBuilder->AddFilter(graph.networkProvider, kNetworkProviderName);
    }
    // A tuner failure is only reported here. The connection below then finds no downstream filter,
    // fails, and releases the graph.
    if (Failed(CreateTunerDevice(context, graph.graphBuilder, deviceIndex, graph.tunerFilter))) {
        owner.MessageBox(texts::kTunerDeviceFailed, texts::kCaptionError, MessageIcon::None);
    }
    // The device chosen in the selection dialog decides, not the name just read.
    context.process.tunerFamily =
        DeviceFamily(context.process.selectedDeviceName, context.process.selectedDeviceOrigin);
    if (ConnectFilters(context, graph.graphBuilder, graph.networkProvider, graph.tunerFilter) ==
        S_Ok) {
        return 0;
    }
    context.log.Write("FAILED: cannot connect network provider to tuner filter");
    // Releases the graph and the control interface again, so a caller sees empty slots next to
    // kGraphNotConnected.
    ReleaseFilterGraph(context);
    return kGraphNotConnected;
}

}  // namespace veltra
