// SPDX-License-Identifier: MIT
#include "tuner/win/DirectShowPlatform.h"

#include "tuner/PlatformIds.h"
#include "tuner/win/ComDeviceEnum.h"
#include "tuner/win/ComFilter.h"
#include "tuner/win/ComGraph.h"
#include "tuner/win/ComTuning.h"
#include "tuner/win/WinTypes.h"

namespace veltra::win {
namespace {

namespace ids = platform_ids;

// Makes each top-level COM object with CoCreateInstance and wraps it with the one shared apartment
// object. Every object later derived from these shares that apartment, so all of them can tell
// whether COM has been left.
class DirectShowPlatform final : public TunerPlatform {
public:
    // Joins the apartment here, on the thread that builds the platform.
    DirectShowPlatform() : m_apartment(std::make_shared<ComApartment>()) {}
    // Leaves COM if Uninitialize has not; the platform must then die on the thread that made it.
    ~DirectShowPlatform() override { m_apartment->Leave(); }

    HResult CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) override {
        return Create<ComSystemDeviceEnum, ICreateDevEnum, ICreateDevEnum>(
            ids::CLSID_SystemDeviceEnum, CLSCTX_INPROC, enumerator);
    }
    HResult CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) override {
        return Create<ComGraphBuilder, IGraphBuilder, IGraphBuilder>(
            ids::CLSID_FilterGraph, CLSCTX_INPROC_SERVER, graph);
    }
    HResult CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container) override {
        return Create<ComTuningSpaceContainer, ITuningSpaceContainer, ITuningSpaceContainer>(
            ids::CLSID_SystemTuningSpaces, CLSCTX_ALL, container);
    }
    HResult CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) override {
        // Created through IDVBTuningSpace2 but kept as the ITuningSpace it derives from.
        // PutSystemType and QueryDvbs later ask the object for the richer interfaces.
        return Create<ComTuningSpace, IDVBTuningSpace2, ITuningSpace>(
            ids::CLSID_DVBSTuningSpace, CLSCTX_INPROC_SERVER, space);
    }
    HResult CreateDvbsLocator(std::shared_ptr<Locator>& locator) override {
        // Requested as the satellite locator but kept as a plain ILocator.
        return Create<ComLocator, IDVBSLocator, ILocator>(ids::CLSID_DVBSLocator,
                                                          CLSCTX_INPROC_SERVER, locator);
    }
    HResult CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) override {
        return Create<ComFilter, IBaseFilter, IBaseFilter>(clsid, CLSCTX_INPROC_SERVER, filter);
    }

    // The destructor calls Leave as well. Whichever runs first leaves COM, and the other then does
    // nothing. Objects still held after that are detached by ComHolder rather than released.
    void Uninitialize() override { m_apartment->Leave(); }

private:
    // Creates `clsid` asking for interface Requested, and keeps it as Held (a base of it).
    template <class W, class Requested, class Held, class Seam>
    HResult Create(const Guid& clsid, DWORD context, std::shared_ptr<Seam>& out) {
        ComPtr<Requested> requested;
        const GUID cls = ToWinGuid(clsid);
        const HRESULT hr =
            CoCreateInstance(cls, nullptr, context, __uuidof(Requested), requested.PutVoid());
        // Moves the pointer from the Requested holder into a Held holder. The conversion works
        // because Held is a base of Requested.
        ComPtr<Held> held = ComPtr<Held>::Adopt(requested.Detach());
        // On failure, Wrap detaches whatever the call left instead of releasing it, and `out` is
        // left empty.
        Wrap<W>(out, SUCCEEDED(hr), held, m_apartment);
        return hr;
    }

    // Shared with every wrapped object, which checks it on destruction to decide between releasing
    // and detaching.
    std::shared_ptr<ComApartment> m_apartment;
};

}  // namespace

// The only way out of this file to the platform. The concrete class stays in an unnamed namespace.
std::unique_ptr<TunerPlatform> MakeDirectShowPlatform() {
    return std::make_unique<DirectShowPlatform>();
}

}  // namespace veltra::win
