// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "export/XmlParse.h"

namespace veltra {

// The portable XMLParse, over pugixml.
std::unique_ptr<XMLParse> MakePugiXmlParse();

}  // namespace veltra
