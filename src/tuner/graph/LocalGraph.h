// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tuner/FilterGraph.h"
#include "tuner/graph/LocalFilter.h"
#include "tuner/graph/GraphJournal.h"

namespace veltra::graph {

// A filter graph that connects two pins directly (no intermediate filters) when both belong
// to filters in the graph, face each other and are free.
class LocalGraph final : public GraphBuilder {
public:
    explicit LocalGraph(std::shared_ptr<GraphJournal> journal) : m_journal(std::move(journal)) {}
    ~LocalGraph() override;

    HResult AddFilter(const std::shared_ptr<Filter>& filter, const std::wstring& name) override;
    HResult RemoveFilter(const std::shared_ptr<Filter>& filter) override;
    HResult Connect(const std::shared_ptr<Pin>& output, const std::shared_ptr<Pin>& input) override;
    HResult QueryMediaControl(std::shared_ptr<MediaControl>& control) override;

    std::vector<std::wstring> FilterNames() const;

private:
    struct Member {
        std::shared_ptr<Filter> filter;
        std::wstring name;
    };

    const Member* Find(const Filter* filter) const;
    bool InGraph(const std::shared_ptr<LocalPin>& pin) const;

    std::shared_ptr<GraphJournal> m_journal;
    std::vector<Member> m_members;
    int m_unnamed = 0;
};

}  // namespace veltra::graph
