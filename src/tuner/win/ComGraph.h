// SPDX-License-Identifier: MIT
#pragma once

#include "tuner/FilterGraph.h"
#include "tuner/win/ComApartment.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::win {

class ComMediaControl final : public MediaControl, public ComHolder<IMediaControl> {
public:
    using ComHolder::ComHolder;

    HResult Stop() override;
};

// The DirectShow filter graph; the filters and pins given to it must come from this platform.
class ComGraphBuilder final : public GraphBuilder, public ComHolder<IGraphBuilder> {
public:
    using ComHolder::ComHolder;

    HResult AddFilter(const std::shared_ptr<Filter>& filter, const std::wstring& name) override;
    HResult RemoveFilter(const std::shared_ptr<Filter>& filter) override;
    HResult Connect(const std::shared_ptr<Pin>& output, const std::shared_ptr<Pin>& input) override;
    HResult QueryMediaControl(std::shared_ptr<MediaControl>& control) override;
};

}  // namespace veltra::win
