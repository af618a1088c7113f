// SPDX-License-Identifier: MIT
#include "export/ExportReport.h"

namespace veltra {
namespace {

// The Output Format items by index, as the command line names them.
constexpr const char* kFormatNames[] = {"ini", "xml", "ini-standard", "xml-standard"};

struct PolarisationLetter {
    CarrierPolarisation polarisation;
    const char* letter;
};

constexpr PolarisationLetter kLetters[] = {
    {CarrierPolarisation::Vertical, "V"},
    {CarrierPolarisation::Horizontal, "H"},
    {CarrierPolarisation::CircularRight, "R"},
    {CarrierPolarisation::CircularLeft, "L"},
};

// A polarisation with no entry in the table is shown as "?" rather than failing.
const char* LetterOf(CarrierPolarisation polarisation) {
    for (const PolarisationLetter& entry : kLetters)
        if (entry.polarisation == polarisation) return entry.letter;
    return "?";
}

std::string Plural(std::size_t n, const char* word) {
    // Only exactly 1 is singular: 0 gives "0 transponders", 1 gives "1 transponder".
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

std::string PositionLabel(int positionTenths) {
    // The sign chooses the side and the magnitude the digits: 130 gives "13.0E", -1055 gives
    // "105.5W", and 0 gives "0.0E".
    const int magnitude = positionTenths < 0 ? -positionTenths : positionTenths;
    return std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) +
           (positionTenths < 0 ? "W" : "E");
}

std::string WroteReportText(std::size_t transponders, const std::string& file, int format) {
    // An index outside the four names is labelled "xml".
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

// The spans are half-open in kHz; their last swept MHz is shown.
std::string SweptText(const SweptSpans& swept) {
    std::string text;
    for (const SweptSpan& span : swept) {
        if (!text.empty()) text += ", ";
        // Each span is shown by its letter, then MHz truncated from kHz, joined by an en dash; one
        // is taken off the high end because it is excluded. A span of 10700000 to 11900000 kHz
        // shows as "10700–11899 MHz".
        text += std::string(LetterOf(span.polarisation)) + " " + std::to_string(span.lowKHz / 1000) +
                "\u2013" + std::to_string((span.highKHz - 1) / 1000) + " MHz";
    }
    return text;
}

std::string UpdateQuestionText(const std::string& file, int positionTenths, std::size_t otherSats,
                               const SweptSpans& swept) {
    const std::string others = Plural(otherSats, "other satellite");
    // With nothing swept, the question says no transponder is replaced, and the verb follows the
    // count: 1 gives "stays as it is", any other count "stay as they are".
    const std::string replaced =
        swept.empty() ? "The scan swept nothing, so none of its transponders is replaced; its " + others +
                            (otherSats == 1 ? " stays as it is." : " stay as they are.")
                      : "Its transponders on " + SweptText(swept) +
                            " are replaced; its other transponders and its " + others + " stay as they are.";
    return file + " is a satellites list. Update its " + PositionLabel(positionTenths) +
           " entry with this scan? " + replaced;
}

}  // namespace veltra
