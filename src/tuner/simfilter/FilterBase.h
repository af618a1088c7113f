// SPDX-License-Identifier: MIT
#pragma once

#include <cwchar>
#include <mutex>
#include <string>
#include <utility>

#include "core/win/ComPtr.h"
#include "tuner/simfilter/ComObject.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::simfilter {

// The part of a filter that its pins share: the lock and the run state.
class FilterState {
public:
    // Guards the filter's state and what its pins and interfaces keep.
    std::mutex& Lock() { return m_mutex; }
    bool StoppedLocked() const { return m_state == State_Stopped; }

protected:
    std::mutex m_mutex;
    FILTER_STATE m_state = State_Stopped;
};

// What every DirectShow filter of ours keeps alike: its class, its state, the reference clock,
// the graph it is in and its name there. Such a filter is never run for real: the states
// change, but no data flows. `Extra` are the interfaces it offers besides the filter's own.
// Safe to call from several threads.
template <class... Extra>
class FilterBase : public ComObject<IBaseFilter, Extra...>, public FilterState {
public:
    explicit FilterBase(const CLSID& clsid) : m_clsid(clsid) {}

    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override {
        if (clsid == nullptr) return E_POINTER;
        *clsid = m_clsid;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Stop() override { return ChangeState(State_Stopped); }
    HRESULT STDMETHODCALLTYPE Pause() override { return ChangeState(State_Paused); }
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME) override { return ChangeState(State_Running); }

    HRESULT STDMETHODCALLTYPE GetState(DWORD, FILTER_STATE* state) override {
        if (state == nullptr) return E_POINTER;
        std::lock_guard lock(m_mutex);
        *state = m_state;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override {
        win::ComPtr<IReferenceClock> previous = win::ComPtr<IReferenceClock>::Share(clock);
        std::lock_guard lock(m_mutex);
        std::swap(m_clock, previous);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override {
        if (clock == nullptr) return E_POINTER;
        std::lock_guard lock(m_mutex);
        *clock = win::ComPtr<IReferenceClock>(m_clock).Detach();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override {
        if (info == nullptr) return E_POINTER;
        std::lock_guard lock(m_mutex);
        std::wcsncpy(info->achName, m_name.c_str(), MAX_FILTER_NAME - 1);
        info->achName[MAX_FILTER_NAME - 1] = L'\0';
        info->pGraph = m_graph;
        if (m_graph != nullptr) m_graph->AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override {
        std::lock_guard lock(m_mutex);
        m_graph = graph;
        m_name = name != nullptr ? name : L"";
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

protected:
    // The interfaces every filter answers to as itself.
    static bool IsFilterInterface(REFIID iid) {
        return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IPersist)) ||
               IsEqualIID(iid, __uuidof(IMediaFilter)) || IsEqualIID(iid, __uuidof(IBaseFilter));
    }
    // The name the graph gave the filter.
    std::wstring Name() {
        std::lock_guard lock(m_mutex);
        return m_name;
    }

private:
    HRESULT ChangeState(FILTER_STATE state) {
        std::lock_guard lock(m_mutex);
        m_state = state;
        return S_OK;
    }

    CLSID m_clsid;
    IFilterGraph* m_graph = nullptr;  // not counted: the graph holds its filters, not the reverse
    std::wstring m_name;
    win::ComPtr<IReferenceClock> m_clock;
};

}  // namespace veltra::simfilter
