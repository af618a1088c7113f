// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "export/XmlParse.h"

namespace veltra {

// The Windows XMLParse, over the system's DOM document (MSXML, DOMDocument) through COM.
// Each instance joins COM on its own thread for as long as it lives, so the scan worker can
// save the pass file as well as the user-interface thread can export.
std::unique_ptr<XMLParse> MakeMsXmlParse();

}  // namespace veltra
