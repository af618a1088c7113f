// SPDX-License-Identifier: MIT
#include "tuner/sim/SatelliteFileText.h"

namespace veltra::sim {
namespace {

// An XML document starts with '<' once a byte-order mark and blanks are skipped; an .ini list
// never does.
bool LooksLikeXml(std::string_view text) {
    text = Trim(SkipByteOrderMark(text));
    return !text.empty() && text.front() == '<';
}

}  // namespace

Expected<Satellite> LoadSatellitesXml(const std::string& path,
                                      std::optional<std::int32_t> position) {
    const Expected<std::string> text = ReadTextFile(path);
    if (!text) return Expected<Satellite>::Failure(text.Error());
    return ParseSatellitesXml(path, *text, position);
}

Expected<Satellite> LoadSatelliteFile(const std::string& path,
                                      std::optional<std::int32_t> position) {
    const Expected<std::string> text = ReadTextFile(path);
    if (!text) return Expected<Satellite>::Failure(text.Error());
    if (LooksLikeXml(*text)) return ParseSatellitesXml(path, *text, position);
    return ParseIniTransponderList(path, *text);
}

}  // namespace veltra::sim
