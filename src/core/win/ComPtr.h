// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

#include <unknwn.h>

namespace veltra::win {

// One counted COM reference: released exactly once, when the holder lets go of it.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr& other) : m_p(other.m_p) {
        if (m_p) m_p->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }

    // Takes over a reference the caller owns (an out parameter just filled).
    static ComPtr Adopt(T* p) {
        ComPtr ptr;
        ptr.m_p = p;
        return ptr;
    }
    // Takes a reference of its own to an object someone else holds.
    static ComPtr Share(T* p) {
        if (p) p->AddRef();
        return Adopt(p);
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // For an out parameter: drops what was held first.
    T** Put() {
        Reset();
        return &m_p;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    void Reset() {
        if (T* p = std::exchange(m_p, nullptr)) p->Release();
    }
    // Gives the reference to the caller without releasing it.
    T* Detach() { return std::exchange(m_p, nullptr); }

    template <class U>
    HRESULT As(ComPtr<U>& out) const {
        out.Reset();
        return m_p ? m_p->QueryInterface(__uuidof(U), out.PutVoid()) : E_POINTER;
    }

private:
    T* m_p = nullptr;
};

}  // namespace veltra::win
