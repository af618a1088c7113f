// SPDX-License-Identifier: MIT
#include "tuner/CombinedPlatform.h"

namespace veltra {
namespace {

// The first walk to its end, then the second.
class CombinedWalk final : public MonikerEnum {
public:
    CombinedWalk(std::shared_ptr<MonikerEnum> first, std::shared_ptr<MonikerEnum> second)
        : m_first(std::move(first)), m_second(std::move(second)) {}

    // Any result from the first walk other than S_False, a failure included, is returned as is,
    // without moving on to the second walk.
    HResult Next(std::shared_ptr<Moniker>& device) override {
        device.reset();
        if (m_first) {
            const HResult hr = m_first->Next(device);
            if (hr != S_False) return hr;
            // Dropped so that later calls go straight to the second walk.
            m_first.reset();
        }
        // Without a second walk the combined walk ends here.
        return m_second ? m_second->Next(device) : S_False;
    }

private:
    std::shared_ptr<MonikerEnum> m_first;  // none once it has ended
    std::shared_ptr<MonikerEnum> m_second;
};

// A category that either platform cannot walk (S_False, or a failure) is left out; when
// neither can, the second's answer is the answer.
class CombinedDeviceEnum final : public SystemDeviceEnum {
public:
    CombinedDeviceEnum(std::shared_ptr<SystemDeviceEnum> first, std::shared_ptr<SystemDeviceEnum> second)
        : m_first(std::move(first)), m_second(std::move(second)) {}

    HResult CreateClassEnumerator(const Guid& category, std::shared_ptr<MonikerEnum>& walk,
                                  std::uint32_t flags) override {
        walk.reset();
        std::shared_ptr<MonikerEnum> first;
        std::shared_ptr<MonikerEnum> second;
        // The first platform counts only when it returns S_Ok with a non-null walk.
        const bool firstWalks = m_first->CreateClassEnumerator(category, first, flags) == S_Ok && first;
        const HResult hr = m_second->CreateClassEnumerator(category, second, flags);
        const bool secondWalks = hr == S_Ok && second;
        // If the first platform cannot walk the category, the second's walk and result are passed
        // on unchanged, whether that is success, S_False or a failure.
        if (!firstWalks) {
            walk = second;
            return hr;
        }
        // If the second platform cannot walk it, null is passed, so the combined walk ends with
        // the first platform's devices.
        walk = std::make_shared<CombinedWalk>(first, secondWalks ? second : nullptr);
        return S_Ok;
    }

private:
    std::shared_ptr<SystemDeviceEnum> m_first;
    std::shared_ptr<SystemDeviceEnum> m_second;
};

}  // namespace

HResult CombinedPlatform::CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) {
    enumerator.reset();
    std::shared_ptr<SystemDeviceEnum> first;
    std::shared_ptr<SystemDeviceEnum> second;
    HResult hr = m_first.CreateSystemDeviceEnum(first);
    // The second enumerator is only created when the first succeeded, so a failure from the first
    // is the result returned.
    if (Succeeded(hr)) hr = m_second.CreateSystemDeviceEnum(second);
    if (Failed(hr)) return hr;
    // A success that still hands back a null enumerator is treated as a failure.
    if (first == nullptr || second == nullptr) return E_Fail;
    enumerator = std::make_shared<CombinedDeviceEnum>(first, second);
    return S_Ok;
}

void CombinedPlatform::Uninitialize() {
    // Both platforms are uninitialised, the first before the second.
    m_first.Uninitialize();
    m_second.Uninitialize();
}

}  // namespace veltra
