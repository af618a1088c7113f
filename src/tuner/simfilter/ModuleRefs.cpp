// SPDX-License-Identifier: MIT
#include "tuner/simfilter/ModuleRefs.h"

#include <atomic>

namespace veltra::simfilter {
namespace {

// Live objects, raised and lowered by each ComObject's constructor and destructor.
std::atomic<long> g_objects{0};
// Net count of LockModule(true) over LockModule(false).
std::atomic<long> g_locks{0};

}  // namespace

void ObjectCreated() { ++g_objects; }
void ObjectDestroyed() { --g_objects; }
void LockModule(bool lock) { lock ? ++g_locks : --g_locks; }
bool ModuleCanUnload() { return g_objects.load() == 0 && g_locks.load() == 0; }

}  // namespace veltra::simfilter
