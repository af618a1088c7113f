// SPDX-License-Identifier: MIT
#include "export/ExportReport.h"

namespace veltra {
namespace {

// The Output Format items by index, as the command line names them.
constexpr const char* kFormatNames[] = {"ini", "xml", "ini-standard", "xml-standard"};

std::string Plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

std::string PositionLabel(int positionTenths) {
    const int magnitude = positionTenths < 0 ? -positionTenths : positionTenths;
    return std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) +
           (positionTenths < 0 ? "W" : "E");
}

std::string WroteReportText(std::size_t transponders, const std::string& file, int format) {
    const bool named = format >= 0 && format < static_cast<int>(std::size(kFormatNames));
    return "Wrote " + Plural(transponders, "transponder") + " to " + file + " (" +
           (named ? kFormatNames[format] : "xml") + ")";
}

std::string UpdateReportText(const ListUpdateCounts& counts, int positionTenths,
                             const std::string& file) {
    return "Updated " + PositionLabel(positionTenths) + " in " + file + ": " +
           Plural(counts.transponders, "transponder") + " (" + std::to_string(counts.added) +
           " new, " + std::to_string(counts.gone) + " gone, " + std::to_string(counts.changed) +
           " changed); " + Plural(counts.otherSats, "other satellite") + " kept";
}

std::string UpdateQuestionText(const std::string& file, int positionTenths, std::size_t otherSats) {
    return file + " is a satellites list. Update its " + PositionLabel(positionTenths) +
           " entry with this scan and keep its " + Plural(otherSats, "other satellite") +
           " as they are?";
}

}  // namespace veltra
