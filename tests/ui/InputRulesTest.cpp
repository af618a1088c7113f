// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {

using Strings = std::vector<std::string>;

// Checks the main dialog's rules for typed frequency and oscillator values on a rig for device 0
// with settings use off, opened afresh for each test. Each test chooses an LNB type, types into a
// field, then checks the messages raised and the text left in the field. Messages() reads and
// clears the form's queue, so each check sees only the messages from its own step; a bare call
// throws away earlier ones. The table-driven tests run their cases one after another on one
// dialog, relying on each type choice to restore that type's defaults.
class InputRulesTest : public ::testing::Test {
protected:
    // The dialog is opened and initialised before each test body runs.
    void SetUp() override { rig.Open(); }
    HeadlessForm& f = rig.form;
    std::string Text(int id) { return f.GetText(id); }
    Strings Messages() {
        Strings texts = rig.MessageTexts();
        // The queue is cleared so that the next case starts with no messages.
        f.ClearMessages();
        return texts;
    }
    MainDialogRig rig{0, false};
};

// One typed value: the LNB type to choose, the field, the text typed, the expected message (or
// none), and the text the field must hold afterwards.
struct TypedCase {
    int lnbType;
    int field;
    const char* typed;
    const char* message;  // nullptr: accepted
    const char* after;
};

// The windows checked are 10700..12750 for type 0, 11700..12900 for type 1 and 3000..4200 for type
// 2. A refused lower value falls back to the window's lower end, and a refused upper value to its
// upper end. Under type 0, 1600 is refused but 1599 stays with no message.
TEST_F(InputRulesTest, RangeFieldsStayInsideTheLnbWindow) {
    const TypedCase cases[] = {
        {0, ids::kFreqLower, "10699", "This Freqlow value is not within the scope", "10700"},
        {0, ids::kFreqLower, "10700", nullptr, "10700"},
        {0, ids::kFreqUpper, "12750", nullptr, "12750"},
        {0, ids::kFreqUpper, "12751", "This Frequp value is not within the scope111", "12750"},
        {0, ids::kFreqLower, "1600", "This Freqlow value is not within the scope", "10700"},
        {0, ids::kFreqLower, "1599", nullptr, "1599"},
        {1, ids::kFreqUpper, "12901", "This Frequp value is not within the scope222", "12900"},
        {1, ids::kFreqLower, "11699", "This Freqlow value is not within the scope", "11700"},
        {2, ids::kFreqLower, "4201", "This Frqlow value is not within the scope", "3000"},
        {2, ids::kFreqUpper, "2999", "This Frequp value is not within the scope333", "4200"},
        {2, ids::kFreqUpper, "4200", nullptr, "4200"},
    };
    for (const TypedCase& c : cases) {
        // Choosing the type restores its default range, so each case starts from the same state;
        // Messages() then drops anything the switch raised.
        f.Choose(ids::kLnbType, c.lnbType);
        Messages();
        f.Type(c.field, c.typed);
        EXPECT_EQ(Messages(), c.message ? Strings{c.message} : Strings{}) << c.typed;
        EXPECT_EQ(Text(c.field), c.after) << c.typed;
    }
}

// Each band half sweeps its own part of a range across the switch, so no range inside the
// window is too narrow for it: 11600..11800 MHz on 9750/10600 stays as typed, either way round.
TEST_F(InputRulesTest, AUniversalRangeAcrossTheSwitchIsNeverTooNarrow) {
    struct Case {
        int firstField;
        const char* first;
        int secondField;
        const char* second;
    };
    const Case cases[] = {
        {ids::kFreqLower, "11600", ids::kFreqUpper, "11800"},
        {ids::kFreqUpper, "11800", ids::kFreqLower, "11600"},
        {ids::kFreqLower, "11650", ids::kFreqUpper, "11700"},
    };
    // Type 0 is chosen again so each pair starts from the defaults; the third pair, 11650..11700,
    // is narrower and is still accepted.
    for (const Case& c : cases) {
        f.Choose(ids::kLnbType, 0);
        f.Type(c.firstField, c.first);
        f.Type(c.secondField, c.second);
        EXPECT_EQ(Messages(), Strings{}) << c.first << " " << c.second;
        EXPECT_EQ(Text(c.firstField), c.first);
        EXPECT_EQ(Text(c.secondField), c.second);
    }
}

TEST_F(InputRulesTest, MessagesCarryTheErrorCaption) {
    // 9000 is below type 0's lower end of 10700, so exactly one message is raised.
    f.Type(ids::kFreqLower, "9000");
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0].caption, "Error");
}

TEST_F(InputRulesTest, PartialTypingIsNotJudged) {
    // Every prefix lies outside the window but raises no message; only the full 10700 stays.
    for (const char* partial : {"1", "10", "107", "1070", "10700"}) f.Type(ids::kFreqLower, partial);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Text(ids::kFreqLower), "10700");
}

TEST_F(InputRulesTest, LnbTypeSwitchesSetDefaultsWindowsAndVisibility) {
    // Type 1 hides the second oscillator and the switch but keeps m_lof2 at 10600, and limits LOF
    // 1 to 5 characters. Type 2 limits it to 4.
    f.Choose(ids::kLnbType, 1);
    EXPECT_EQ(Text(ids::kLof1), "10750");
    EXPECT_EQ(rig.dialog->State().m_lof2, 10600);
    EXPECT_EQ(Text(ids::kFreqLower), "11700");
    EXPECT_EQ(Text(ids::kFreqUpper), "12900");
    for (int id : {ids::kLof2, ids::kLofSwitch, ids::kLof2Label, ids::kLofSwitchLabel}) {
        EXPECT_FALSE(f.IsVisible(id)) << id;
    }
    EXPECT_EQ(f.Limit(ids::kLof1), 5);
    f.Choose(ids::kLnbType, 2);
    EXPECT_EQ(Text(ids::kLof1), "5150");
    EXPECT_EQ(Text(ids::kFreqLower), "3000");
    EXPECT_EQ(Text(ids::kFreqUpper), "4200");
    EXPECT_EQ(f.Limit(ids::kLof1), 4);
    f.Choose(ids::kLnbType, 0);
    EXPECT_TRUE(f.IsVisible(ids::kLof2));
    EXPECT_EQ(Text(ids::kFreqLower), "10700");
    EXPECT_EQ(Text(ids::kFreqUpper), "12750");
    EXPECT_EQ(f.Limit(ids::kLof2), 5);
    EXPECT_TRUE(Messages().empty());
}

// One oscillator edit: type, field, text typed, and the oscillator, lower and upper texts expected
// afterwards.
struct LofCase {
    int lnbType;
    int field;
    const char* typed;
    const char* lofAfter;
    const char* lowerAfter;
    const char* upperAfter;
};

// No case raises a message; a refused value falls back silently to the type's default, for example
// 10750 under type 1. The derived values equal the oscillator plus 950 for the lower end and plus
// 2150 for the upper end: 3001 gives 3951 and 5151, 30000 gives 32150, and 10001 gives 12151. The
// values 3000, 10000 and 22000 are kept but derive nothing.
TEST_F(InputRulesTest, OscillatorEditsDeriveOrAreRefused) {
    const LofCase cases[] = {
        {1, ids::kLof1, "22000", "22000", "11700", "12900"},  // stays, derives nothing
        {1, ids::kLof1, "22001", "10750", "11700", "12900"},  // refused, previous back
        {1, ids::kLof1, "3000", "3000", "11700", "12900"},
        {1, ids::kLof1, "3001", "3001", "3951", "5151"},
        {0, ids::kLof1, "3001", "3001", "3951", "12750"},     // FreqLower only under type 0
        {0, ids::kLof2, "30000", "30000", "10700", "32150"},
        {0, ids::kLof2, "30001", "10600", "10700", "12750"},
        {0, ids::kLof2, "10000", "10000", "10700", "12750"},
        {0, ids::kLof2, "10001", "10001", "10700", "12151"},
    };
    for (const LofCase& c : cases) {
        f.Choose(ids::kLnbType, c.lnbType);
        f.Type(c.field, c.typed);
        EXPECT_EQ(Text(c.field), c.lofAfter) << c.typed;
        EXPECT_EQ(Text(ids::kFreqLower), c.lowerAfter) << c.typed;
        EXPECT_EQ(Text(ids::kFreqUpper), c.upperAfter) << c.typed;
        EXPECT_TRUE(Messages().empty()) << c.typed;
    }
}

TEST_F(InputRulesTest, EmptiedOscillatorAsksForAnInteger) {
    // An emptied LOF 1 raises the same message twice, keeps the stored 9750, and returns focus to
    // the field.
    f.Type(ids::kLof1, "");
    EXPECT_EQ(Messages(), (Strings{"Enter an integer.", "Enter an integer."}));
    EXPECT_EQ(rig.dialog->State().m_lof1, 9750);
    EXPECT_EQ(f.FocusedControl(), ids::kLof1);
}

TEST_F(InputRulesTest, AnEmptyWindowSettlesAfterOneMessage) {
    // With LOF 2 at 5000 and LOF 1 at 9750, 11000 fits no window. One message follows, and the
    // lower end goes back to 10700.
    f.Type(ids::kLof2, "5000");  // LOF 2 far below LOF 1: no frequency fits
    Messages();
    f.Type(ids::kFreqLower, "11000");
    EXPECT_EQ(Messages(), Strings{"This Freqlow value is not within the scope"});
    EXPECT_EQ(Text(ids::kFreqLower), "10700");
}

TEST_F(InputRulesTest, ARefusedOscillatorWhosePredecessorWasRefusedTooSettles) {
    // The state is written directly, so the value before the edit is already out of range; typing
    // 50000 must then leave both the text and the state at 50000.
    rig.dialog->State().m_lof2 = 40000;  // as a hand-edited settings file can leave it
    f.Type(ids::kLof2, "50000");
    EXPECT_EQ(Text(ids::kLof2), "50000");
    EXPECT_EQ(rig.dialog->State().m_lof2, 50000);
}

}  // namespace
}  // namespace veltra::test
