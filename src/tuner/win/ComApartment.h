// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>

#include "core/win/ComPtr.h"

namespace veltra::win {

// The main thread's membership of the multithreaded apartment, shared by every object the
// platform hands out. References still held after the platform has left COM (the tuning space
// and the input pin live until the process ends) are dropped without a Release: the servers
// behind them may already be unloaded, and the process is ending anyway.
class ComApartment {
public:
    // Joins on the calling thread. Only Leave leaves: the last holder of this object may be
    // another thread, where leaving would not pair the join.
    ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // Leaves COM on the thread that joined; later calls do nothing.
    void Leave();
    bool InUse() const { return m_inUse.load(); }

private:
    std::atomic<bool> m_inUse{true};
    bool m_joined = false;  // the join succeeded, so a leave must pair it
};

// A seam object's COM reference, tied to the apartment it was made in.
template <class T>
class ComHolder {
public:
    ComHolder(ComPtr<T> com, std::shared_ptr<ComApartment> apartment)
        : m_com(std::move(com)), m_apartment(std::move(apartment)) {}
    virtual ~ComHolder() {
        if (!m_apartment->InUse()) m_com.Detach();
    }
    ComHolder(const ComHolder&) = delete;
    ComHolder& operator=(const ComHolder&) = delete;

    T* Com() const { return m_com.Get(); }
    const std::shared_ptr<ComApartment>& Apartment() const { return m_apartment; }

private:
    ComPtr<T> m_com;
    std::shared_ptr<ComApartment> m_apartment;
};

// The COM object behind a seam object of this platform; null for none or a foreign object.
template <class T, class Seam>
T* ComOf(const std::shared_ptr<Seam>& object) {
    auto* holder = dynamic_cast<ComHolder<T>*>(object.get());
    return holder ? holder->Com() : nullptr;
}

// Wraps the reference an out parameter received as seam object W, or leaves `out` empty. When
// the call failed the callee should have left null; whatever it left is not ours to release.
template <class W, class Seam, class T>
void Wrap(std::shared_ptr<Seam>& out, bool received, ComPtr<T>& com,
          const std::shared_ptr<ComApartment>& apartment) {
    if (received && com) {
        out = std::make_shared<W>(std::move(com), apartment);
    } else {
        com.Detach();
        out.reset();
    }
}

// QueryInterface for U on `object`, wrapped as seam object W; E_NOINTERFACE and no object when
// the interface is not offered (a success without an object included).
template <class W, class U, class T, class Seam>
HRESULT QueryAs(const ComHolder<T>& object, std::shared_ptr<Seam>& out) {
    ComPtr<U> com;
    const HRESULT hr = object.Com()->QueryInterface(__uuidof(U), com.PutVoid());
    Wrap<W>(out, SUCCEEDED(hr), com, object.Apartment());
    if (SUCCEEDED(hr) && !out) return E_NOINTERFACE;
    return hr;
}

// The next item of a COM enumerator (Next with a count of one) as seam object W; S_FALSE and
// an empty `out` at the end.
template <class W, class Item, class Enum, class Seam>
HRESULT NextOne(Enum* enumerator, std::shared_ptr<Seam>& out,
                const std::shared_ptr<ComApartment>& apartment) {
    ComPtr<Item> com;
    ULONG fetched = 0;
    const HRESULT hr = enumerator->Next(1, com.Put(), &fetched);
    Wrap<W>(out, hr == S_OK && fetched == 1, com, apartment);
    return hr;
}

}  // namespace veltra::win
