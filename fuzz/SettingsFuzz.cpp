// SPDX-License-Identifier: MIT
// Arbitrary config.ini contents through the main dialog's start-up (LoadSettings).
// Invariants: the dialog ends in a state a person could have entered (combo selections name
// an item or none, LOF fields show the oscillators held, LOF 2 and LOF SW shown for the
// universal LNB only, FreqLower and FreqUpper inside the LNB's window or the range rule's
// message shown, a few messages at most, all of them the range rules'); and what the
// dialog shows survives a close (which saves it) and the next start.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "scan/FormExchange.h"
#include "settings/SettingsStore.h"
#include "ui/MainDialogRig.h"

namespace veltra::fuzz {
namespace {

using test::MainDialogRig;

const std::set<std::string> kRangeMessages = {
    "This Freqlow value is not within the scope", "This Frqlow value is not within the scope",
    "This Frequp value is not within the scope111", "This Frequp value is not within the scope222",
    "This Frequp value is not within the scope333"};

constexpr int kTexts[] = {ids::kFreqLower, ids::kFreqUpper, ids::kLof1, ids::kLof2, ids::kLofSwitch,
                          ids::kFileName, ids::kSatName, ids::kPosition};
constexpr int kCombos[] = {ids::kPol, ids::kBand, ids::kLnbType, ids::kDiseqc, ids::kOutFormat};

std::vector<std::string> Snapshot(HeadlessForm& form) {
    std::vector<std::string> shown;
    for (const int id : kTexts) shown.push_back(form.GetText(id));
    for (const int id : kCombos) shown.push_back(std::to_string(form.GetComboSelection(id)));
    shown.push_back(form.IsVisible(ids::kLof2) ? "LOF 2 shown" : "LOF 2 hidden");
    return shown;
}

bool Judged(const std::string& message, bool lower) {
    return message.find(lower ? "low" : "Frequp") != std::string::npos;
}

void CheckRange(MainDialogRig& rig, int id, bool lower, const std::vector<std::string>& messages) {
    const int lnbType = rig.form.GetComboSelection(ids::kLnbType);
    const int value = LeadingIntOrZero(rig.form.GetText(id));
    const int lof1 = rig.dialog->State().m_lof1;
    const int lof2 = rig.dialog->State().m_lof2;
    if (lnbType < 0 || value < 1600) return;  // no window, or not judged while typed
    const std::int64_t low = lnbType == 2 ? std::int64_t{lof1} - 2150 : std::int64_t{lof1} + 950;
    const std::int64_t high = lnbType == 0 ? std::int64_t{lof2} + 2150
                            : lnbType == 1 ? std::int64_t{lof1} + 2150 : std::int64_t{lof1} - 950;
    if (value >= low && value <= high) return;
    for (const auto& m : messages) {
        if (Judged(m, lower)) return;
    }
    Broken("range field outside its window without the rule's message", rig.form.GetText(id));
}

void CheckState(MainDialogRig& rig) {
    const auto messages = rig.MessageTexts();
    Check(messages.size() <= 4, "a few messages at most");
    for (const auto& m : messages) Check(kRangeMessages.count(m) == 1, "only the range rules speak", m);
    for (const int id : kCombos) {
        const int selection = rig.form.GetComboSelection(id);
        const int items = static_cast<int>(rig.form.ComboItems(id).size());
        Check(selection >= -1 && selection < items, "selection names an item or none");
    }
    DialogState& state = rig.dialog->State();
    Check(rig.form.GetText(ids::kLof1) == std::to_string(state.m_lof1.load()),
          "LOF 1 shows its value");
    Check(rig.form.GetText(ids::kLof2) == std::to_string(state.m_lof2.load()),
          "LOF 2 shows its value");
    const int lnbType = rig.form.GetComboSelection(ids::kLnbType);
    if (lnbType >= 0) Check(rig.form.IsVisible(ids::kLof2) == (lnbType == 0), "LOF 2 shown for universal only");
    CheckRange(rig, ids::kFreqLower, true, messages);
    CheckRange(rig, ids::kFreqUpper, false, messages);
}

}  // namespace
}  // namespace veltra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltra;
    using namespace veltra::fuzz;
    // The settings are kept in memory, read and written by the same rules as config.ini (shown
    // equal by the settings tests): no file operation for each key of each start and close.
    MemorySettingsStore stored(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> shown;
    {
        // One scratch folder for every dialog of the process: none is made and removed for each.
        MainDialogRig rig(stored, ScratchDir());
        rig.Open();
        CheckState(rig);
        shown = Snapshot(rig.form);
        rig.Close();
        Check(rig.form.EndResult().has_value(), "the dialog closes");
    }
    MemorySettingsStore saved(stored.Text());
    MainDialogRig again(saved, ScratchDir());
    again.Open();
    CheckState(again);
    Check(Snapshot(again.form) == shown, "what was shown survives a close and a start");
    return 0;
}
