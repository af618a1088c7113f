// SPDX-License-Identifier: MIT
#include "tuner/win/ComApartment.h"

#include <objbase.h>

namespace veltra::win {

ComApartment::ComApartment() {
    // S_FALSE (already a member) needs its leave as well; a thread already in a single-threaded
    // apartment cannot join, but COM is usable there all the same.
    m_joined = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
}

void ComApartment::Leave() {
    if (!m_inUse.exchange(false)) return;
    if (m_joined) CoUninitialize();
}

}  // namespace veltra::win
