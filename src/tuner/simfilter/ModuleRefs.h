// SPDX-License-Identifier: MIT
#pragma once

namespace veltra::simfilter {

// What keeps the DLL loaded: live objects of ours and class-factory locks.
void ObjectCreated();
void ObjectDestroyed();
void LockModule(bool lock);
bool ModuleCanUnload();

}  // namespace veltra::simfilter
