// SPDX-License-Identifier: MIT
#include "tuner/graph/LocalGraph.h"

#include <algorithm>

#include "tuner/NarrowText.h"

namespace veltra::graph {
namespace {

constexpr HResult VFW_E_CannotConnect = static_cast<HResult>(0x80040217u);
constexpr HResult VFW_E_NotFound = static_cast<HResult>(0x80040216u);
constexpr HResult VFW_E_DuplicateName = static_cast<HResult>(0x8004022Cu);

// Records a stop in the graph's journal and succeeds. Each QueryMediaControl call makes a new one
// that shares the graph's journal.
class LocalMediaControl final : public MediaControl {
public:
    explicit LocalMediaControl(std::shared_ptr<GraphJournal> journal) : m_journal(std::move(journal)) {}
    HResult Stop() override {
        m_journal->Add("Stop graph");
        return S_Ok;
    }

private:
    std::shared_ptr<GraphJournal> m_journal;
};

std::string Utf8(const std::wstring& text) { return NarrowText(text); }

}  // namespace

LocalGraph::~LocalGraph() {
    // Releasing the graph releases its filters; their connections end with it.
    for (const Member& member : m_members) {
        // Only LocalFilter members are disconnected here. Filters of other classes are released
        // without that step.
        if (auto sim = std::dynamic_pointer_cast<LocalFilter>(member.filter)) sim->DisconnectAll();
    }
    m_journal->Add("Release graph");
}

// Matches on pointer identity with a linear search. The result points into m_members, so any
// push_back or erase makes it invalid.
const LocalGraph::Member* LocalGraph::Find(const Filter* filter) const {
    for (const Member& member : m_members) {
        if (member.filter.get() == filter) return &member;
    }
    return nullptr;
}

HResult LocalGraph::AddFilter(const std::shared_ptr<Filter>& filter, const std::wstring& name) {
    if (filter == nullptr) return E_InvalidArg;
    // Adding the same filter object a second time fails before any name is chosen.
    if (Find(filter.get()) != nullptr) return E_Fail;
    std::wstring chosen = name;
    if (chosen.empty()) {
        auto sim = std::dynamic_pointer_cast<LocalFilter>(filter);
        // With no name given, a LocalFilter uses its own Name(), and any other filter gets a
        // counter name. For example, two unnamed foreign filters become "Filter 1" and "Filter 2".
        // The counter rises even when the name is later refused.
        chosen = sim ? sim->Name() : L"Filter " + std::to_wstring(++m_unnamed);
    }
    // Uniqueness is checked after the default name is chosen. So a second LocalFilter with the
    // same Name(), added without a name, gets VFW_E_DuplicateName.
    for (const Member& member : m_members) {
        if (member.name == chosen) return VFW_E_DuplicateName;
    }
    m_members.push_back({filter, chosen});
    m_journal->Add("Add filter " + Utf8(chosen));
    return S_Ok;
}

HResult LocalGraph::RemoveFilter(const std::shared_ptr<Filter>& filter) {
    const Member* member = Find(filter.get());
    if (member == nullptr) return VFW_E_NotFound;
    if (auto sim = std::dynamic_pointer_cast<LocalFilter>(filter)) sim->DisconnectAll();
    m_journal->Add("Remove filter " + Utf8(member->name));
    // The index comes from the pointer's offset into the vector's data. member must not be used
    // after this erase, which is why the journal line comes first.
    m_members.erase(m_members.begin() + (member - m_members.data()));
    return S_Ok;
}

// A pin counts as in the graph only if the shared pointer is among the pins of a LocalFilter
// member. Pins of other filter classes never match.
bool LocalGraph::InGraph(const std::shared_ptr<LocalPin>& pin) const {
    for (const Member& member : m_members) {
        auto sim = std::dynamic_pointer_cast<LocalFilter>(member.filter);
        if (sim && std::find(sim->Pins().begin(), sim->Pins().end(), pin) != sim->Pins().end()) {
            return true;
        }
    }
    return false;
}

HResult LocalGraph::Connect(const std::shared_ptr<Pin>& output, const std::shared_ptr<Pin>& input) {
    auto out = std::dynamic_pointer_cast<LocalPin>(output);
    auto in = std::dynamic_pointer_cast<LocalPin>(input);
    // Foreign pin types and pins outside the graph give VFW_E_NotFound before direction or freedom
    // is checked.
    if (!out || !in || !InGraph(out) || !InGraph(in)) return VFW_E_NotFound;
    if (out->Spec().direction != PinDirection::Output ||
        in->Spec().direction != PinDirection::Input || !out->IsFree() || !in->IsFree()) {
        return VFW_E_CannotConnect;
    }
    // Linking both sides makes IsFree false on each pin, so neither can connect again. A refused
    // connection writes nothing to the journal.
    out->ConnectTo(in);
    in->ConnectTo(out);
    m_journal->Add("Connect " + Utf8(out->Spec().name) + " -> " + Utf8(in->Spec().name));
    return S_Ok;
}

HResult LocalGraph::QueryMediaControl(std::shared_ptr<MediaControl>& control) {
    control = std::make_shared<LocalMediaControl>(m_journal);
    return S_Ok;
}

std::vector<std::wstring> LocalGraph::FilterNames() const {
    std::vector<std::wstring> names;
    for (const Member& member : m_members) names.push_back(member.name);
    return names;
}

}  // namespace veltra::graph
