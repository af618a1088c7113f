// SPDX-License-Identifier: MIT
// Arbitrary sequences of what a person does to the LNB and frequency inputs: typing digits,
// deleting, pasting values, choosing the LNB type.
// Invariants: every action settles (the rule chain it raises is short and shows a few
// messages at most); a range field, whenever its change is judged, ends inside the LNB's
// window, or below the threshold where typing is not judged, or with its rule's message shown;
// the oscillators held agree with the LOF fields whenever both hold numbers; LOF 2 and LOF SW
// are shown for the universal LNB only.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/ControlIds.h"
#include "core/VirtualClock.h"
#include "headless/HeadlessForm.h"
#include "scan/FormExchange.h"
#include "ui/InputRules.h"

namespace veltra::fuzz {
namespace {

constexpr int kFields[] = {ids::kFreqLower, ids::kFreqUpper, ids::kLof1, ids::kLof2, ids::kLofSwitch};
constexpr int kValues[] = {0,     1599,  1600,  3000,  3001,  4200,  5150,  9750,  10000,
                           10001, 10600, 10700, 11700, 12750, 12900, 22000, 22001, 30000,
                           30001, 99999, 4201,  2999,  12751, 5000,  11699, 1,     950};

// The main dialog's share: its fields, the rules, and the events that run them, as the dialog
// binds them (a form exchange raises no rule).
class RulesDialog final : public FormEvents {
public:
    RulesDialog() {
        form.SetEvents(this);
        form.SetMessageHandler([this](const ShownMessage&) { ++messages; });
        for (int i = 0; i < 3; ++i) form.InsertComboItem(ids::kLnbType, i, "lnb");
        state.m_lof1 = 9750;
        state.m_lof2 = 10600;
        form.SetText(ids::kLofSwitch, "11700");
        form.SetText(ids::kFreqLower, "10700");
        form.SetText(ids::kFreqUpper, "12750");
        form.SetLimit(ids::kFreqLower, 5);
        form.SetLimit(ids::kFreqUpper, 5);
        form.SetComboSelection(ids::kLnbType, 0);
        WriteForm(form, state);
    }
    ~RulesDialog() override { form.SetEvents(nullptr); }

    void OnTextChanged(int id) override;
    void OnSelectionChanged(int id) override {
        if (id == ids::kLnbType) rules.LnbTypeRule();
    }

    VirtualClock clock;
    HeadlessForm form{clock};
    DialogState state;
    InputRules rules{form, state};
    std::size_t messages = 0;  // counted as shown: the form's own list is copied on each read

private:
    void CheckJudged(int id, std::size_t messagesBefore);

    int m_depth = 0;
    int m_rangeDepth[2] = {0, 0};
};

void RulesDialog::OnTextChanged(int id) {
    if (state.m_exchangeDepth > 0) return;
    Check(++m_depth < 32, "the rule chain settles");
    const bool lower = id == ids::kFreqLower;
    const bool range = lower || id == ids::kFreqUpper;
    const std::size_t before = messages;
    if (range) ++m_rangeDepth[lower ? 0 : 1];
    switch (id) {
        case ids::kLof1: rules.Lof1Rule(); break;
        case ids::kLof2: rules.Lof2Rule(); break;
        case ids::kFreqLower: rules.FreqLowerRule(); break;
        case ids::kFreqUpper: rules.FreqUpperRule(); break;
        default: break;
    }
    if (range && --m_rangeDepth[lower ? 0 : 1] == 0) CheckJudged(id, before);
    --m_depth;
}

void RulesDialog::CheckJudged(int id, std::size_t messagesBefore) {
    const int value = LeadingIntOrZero(form.GetText(id));
    std::int64_t low = 0;
    std::int64_t high = 0;
    if (value < 1600 || !rules.Window(form.GetComboSelection(ids::kLnbType), low, high)) return;
    if (value >= low && value <= high) return;
    Check(messages > messagesBefore, "a judged range value outside the window is told",
          form.GetText(id));
}

void Act(RulesDialog& d, std::uint8_t what, std::uint8_t arg) {
    HeadlessForm& form = d.form;
    if (what % 6 == 5) {
        form.Choose(ids::kLnbType, arg % 3);
        return;
    }
    const int id = kFields[what % 6];
    if (!form.IsVisible(id)) return;  // a hidden field cannot be typed in
    std::string text = form.GetText(id);
    switch ((what / 6) % 4) {
        case 0: form.Type(id, text + static_cast<char>('0' + arg % 10)); break;
        case 1: form.Type(id, text.empty() ? text : text.substr(0, text.size() - 1)); break;
        case 2: form.Type(id, ""); break;
        default: form.Type(id, std::to_string(kValues[arg % std::size(kValues)] + arg / 64)); break;
    }
}

void CheckConsistent(RulesDialog& d, std::size_t messagesBefore) {
    Check(d.messages - messagesBefore <= 6, "an action shows a few messages at most");
    const auto lof1 = ParseLeadingInt(d.form.GetText(ids::kLof1));
    const auto lof2 = ParseLeadingInt(d.form.GetText(ids::kLof2));
    if (lof1 && lof2) {
        Check(*lof1 == d.state.m_lof1 && *lof2 == d.state.m_lof2,
              "oscillators agree with their fields",
              d.form.GetText(ids::kLof1) + "/" + d.form.GetText(ids::kLof2));
    }
    const int lnbType = d.form.GetComboSelection(ids::kLnbType);
    Check(d.form.IsVisible(ids::kLof2) == d.form.IsVisible(ids::kLofSwitch), "LOF 2 and LOF SW together");
    if (lnbType == 0) Check(d.form.IsVisible(ids::kLof2), "LOF 2 shown for universal");
    if (lnbType > 0) Check(!d.form.IsVisible(ids::kLof2), "LOF 2 hidden otherwise");
}

}  // namespace
}  // namespace veltra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltra::fuzz;
    RulesDialog dialog;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::size_t before = dialog.messages;
        Act(dialog, data[i], data[i + 1]);
        CheckConsistent(dialog, before);
    }
    return 0;
}
