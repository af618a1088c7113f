// SPDX-License-Identifier: MIT
// Reads exported documents back for the tests, with the Linux build's XML library.
#include <pugixml.hpp>

#include "export/ExportRig.h"

namespace veltra::test {
namespace fs = std::filesystem;

std::vector<std::vector<std::string>> TranspondersBySat(const fs::path& file) {
    pugi::xml_document document;
    std::vector<std::vector<std::string>> sats;
    if (!document.load_file(file.c_str())) return sats;
    for (pugi::xml_node sat : document.child("satellites").children("sat")) {
        auto& list = sats.emplace_back();
        for (pugi::xml_node t : sat.children("transponder")) {
            list.push_back(std::string(t.attribute("frequency").value()) + "/" +
                           t.attribute("polarization").value());
        }
    }
    return sats;
}

}  // namespace veltra::test
