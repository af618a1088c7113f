// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "core/Form.h"
#include "settings/SettingsStore.h"

namespace veltra::cli {

// The LNB a run scans with: the settings first, the options over them, each LNB type bringing
// its own oscillators as its rule does.
struct LnbFacts {
    int type = 0;
    int lof1 = 9750;
    int lof2 = 10600;
};

// `config`: the --config file's settings, when one is given.
LnbFacts LnbOfRun(const CliOptions& options, SettingsStore* config);

// An oscillator on the command line that no LNB of the type has, said as such with what is
// allowed; nothing when all are sound. The switch is judged with the range at Start.
std::optional<std::string> OscillatorProblem(const CliOptions& options, const LnbFacts& lnb);

// What the range messages leave out: the window of the chosen LNB ("Allowed: 10700 to 12750
// MHz for a universal LNB with LOF 9750/10600 MHz.").
std::string RangeHint(const LnbFacts& lnb);

// What a band half chosen alone does not reach of a sound range, said before its sweep: the
// windows leave it unsaid at every Start, and Start tells what "ALL" skips. Nothing for "ALL"
// or a range that Start refuses.
std::vector<std::string> UnreachedByChosenHalf(Form& form);

// True for the messages of a range edge outside the LNB's window (the input rules' and Start's),
// which the hint follows; `source` is the message's entry of the tool's texts.
bool IsRangeMessage(const MessageText* source);

}  // namespace veltra::cli
