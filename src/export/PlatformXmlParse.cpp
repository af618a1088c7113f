// SPDX-License-Identifier: MIT
#include "export/PlatformXmlParse.h"

#ifdef _WIN32
#include "export/MsXmlParse.h"
#else
#include "export/PugiXmlParse.h"
#endif

namespace veltra {

// Picks the XMLParse at compile time: the MSXML one on Windows, the pugixml one everywhere else.
std::unique_ptr<XMLParse> MakePlatformXmlParse() {
#ifdef _WIN32
    return MakeMsXmlParse();
#else
    return MakePugiXmlParse();
#endif
}

}  // namespace veltra
