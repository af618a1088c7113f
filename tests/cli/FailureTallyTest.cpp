// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "cli/FailureTally.h"
#include "cli/InputHints.h"
#include "core/VirtualClock.h"
#include "export/ExportTexts.h"
#include "headless/HeadlessForm.h"
#include "scan/ScanTexts.h"

namespace veltra::test {
namespace {

using cli::FailureTally;

// What the command line hears of a message that a dialog shows in its form.
ShownMessage ShownThroughForm(const Message& message) {
    VirtualClock clock;
    HeadlessForm form(clock);
    ShownMessage heard;
    form.SetMessageHandler([&heard](const ShownMessage& shown) { heard = shown; });
    form.MessageBox(message, texts::kAppTitle, MessageIcon::None);
    return heard;
}

// New words for a message change neither its exit code nor the hint that follows it: both go
// by the message's kind and entry, which the words no longer decide.
TEST(FailureKinds, AMessageRewordedKeepsItsExitCodeAndItsHint) {
    struct Case {
        const MessageText& entry;
        int exitCode;
        bool rangeHint;
    };
    const Case cases[] = {
        {texts::kFreqLowOutside, cli::kExitInput, true},
        {texts::kInvalidRange, cli::kExitInput, true},
        {texts::kEnterInteger, cli::kExitInput, false},
        {texts::kPositionRefused, cli::kExitInput, false},
        {texts::kNoInterface, cli::kExitDriver, false},
        {texts::kNotBlindScanCard, cli::kExitDriver, false},
        {texts::kSaveFileError, cli::kExitExport, false},
        {texts::kChannelNumber, cli::kExitOk, false},
    };
    for (const Case& c : cases) {
        for (const std::string& words : {std::string(c.entry.text), std::string("Words never said before.")}) {
            const ShownMessage heard = ShownThroughForm({c.entry, words});
            FailureTally tally;
            tally.Note(heard.kind);
            EXPECT_EQ(heard.text, words);
            EXPECT_EQ(tally.ExitCode(), c.exitCode) << words;
            EXPECT_EQ(cli::IsRangeMessage(heard.source), c.rangeHint) << words;
        }
    }
}

// A run that met several kinds ends with the code of the one that weighs most.
TEST(FailureKinds, TheWeightiestKindDecidesTheExitCode) {
    using K = FailureKind;
    struct Case {
        std::vector<FailureKind> met;
        int exitCode;
    };
    const Case cases[] = {
        {{}, cli::kExitOk},
        {{K::None}, cli::kExitOk},
        {{K::File, K::Input}, cli::kExitInput},
        {{K::Driver, K::Input}, cli::kExitInput},
        {{K::File, K::Device}, cli::kExitDriver},
        {{K::File, K::Stopped}, cli::kExitInterrupted},  // stopped, whatever it exported
        {{K::Stopped, K::Driver}, cli::kExitDriver},
        {{K::File}, cli::kExitExport},
    };
    for (const Case& c : cases) {
        FailureTally tally;
        for (const FailureKind kind : c.met) tally.Note(kind);
        EXPECT_EQ(tally.ExitCode(), c.exitCode) << c.met.size();
        EXPECT_EQ(tally.Any(), c.exitCode != cli::kExitOk);
    }
}

}  // namespace
}  // namespace veltra::test
