// SPDX-License-Identifier: MIT
#include "tuner/win/ComGraph.h"

namespace veltra::win {

// Stops the graph through its media-control interface.
HResult ComMediaControl::Stop() { return Com()->Stop(); }

HResult ComGraphBuilder::AddFilter(const std::shared_ptr<Filter>& filter,
                                   const std::wstring& name) {
    // ComOf gives null both for an empty pointer and for a filter this platform did not make.
    // Either case is refused with E_POINTER before it reaches the graph.
    IBaseFilter* com = ComOf<IBaseFilter>(filter);
    if (com == nullptr) return E_POINTER;
    // An empty name is passed as null, so the graph names the filter itself.
    return Com()->AddFilter(com, name.empty() ? nullptr : name.c_str());
}

HResult ComGraphBuilder::RemoveFilter(const std::shared_ptr<Filter>& filter) {
    IBaseFilter* com = ComOf<IBaseFilter>(filter);
    if (com == nullptr) return E_POINTER;
    return Com()->RemoveFilter(com);
}

HResult ComGraphBuilder::Connect(const std::shared_ptr<Pin>& output,
                                 const std::shared_ptr<Pin>& input) {
    IPin* out = ComOf<IPin>(output);
    IPin* in = ComOf<IPin>(input);
    // Both pins must come from this platform. One empty or foreign pin refuses the whole
    // connection.
    if (out == nullptr || in == nullptr) return E_POINTER;
    return Com()->Connect(out, in);
}

HResult ComGraphBuilder::QueryMediaControl(std::shared_ptr<MediaControl>& control) {
    return QueryAs<ComMediaControl, IMediaControl>(*this, control);
}

}  // namespace veltra::win
