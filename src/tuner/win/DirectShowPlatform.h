// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "tuner/TunerPlatform.h"

namespace veltra::win {

// The real platform behind the tuner seam: COM in the multithreaded apartment (joined by the
// constructor on the calling thread, left by Uninitialize), the system device enumerator, the
// DirectShow filter graph, the system tuning-space store and the kernel-streaming property
// interface of the tuner filter or its pin.
std::unique_ptr<TunerPlatform> MakeDirectShowPlatform();

}  // namespace veltra::win
