// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "export/XmlParse.h"

namespace veltra {

// The XMLParse of this platform: the system's document object on Windows, pugixml elsewhere.
std::unique_ptr<XMLParse> MakePlatformXmlParse();

}  // namespace veltra
