// SPDX-License-Identifier: MIT
#include "cli/RunEnding.h"

namespace veltra::cli {
namespace {

// Empty when no signal stopped the run, so RunEndingText then adds no stop part.
std::string Stopped(const RunEnding& e) {
    switch (e.stop) {
        case RunEnding::Stop::BeforeScan:
            return "Stopped before the scan began";
        case RunEnding::Stop::DuringScan:
            return "The scan was stopped: " + std::to_string(e.carriers) +
                   (e.carriers == 1 ? " carrier" : " carriers") + " found";
        case RunEnding::Stop::None:
            break;
    }
    return "";
}

}  // namespace

std::string RunEndingText(const RunEnding& e) {
    std::string text = Stopped(e);
    // Taken before the export part changes the text.
    const std::string separator = text.empty() ? "" : "; ";
    if (!e.output) {
        // nothing was asked for
    } else if (e.exported) {
        // An export needs mention only after a stop; a completed run that exported ends with no
        // line at all.
        if (!text.empty()) text += ", exported to " + *e.output;
    } else if (e.toldNothingToExport) {
        // Already told, so only a stopped run adds this.
        if (!text.empty()) text += "; nothing was exported";
    } else {
        // An unstopped run asked for "a.csv" gives "Nothing was exported to a.csv."; a run stopped
        // with 3 carriers gives "The scan was stopped: 3 carriers found; nothing was exported to
        // a.csv."
        text += separator + (text.empty() ? "Nothing" : "nothing") + " was exported to " + *e.output;
    }
    return text.empty() ? text : text + ".";
}

std::string EndAtOnceText(const std::optional<std::string>& output, bool exported) {
    std::string text = "Ended at once by a second signal";
    // With output "a.csv" that was not written: "Ended at once by a second signal: nothing was
    // exported to a.csv."
    if (output && !exported) text += ": nothing was exported to " + *output;
    return text + ".";
}

}  // namespace veltra::cli
