// SPDX-License-Identifier: MIT
#include "ui/Settings.h"

#include <system_error>

#include "core/ControlIds.h"
#include "core/Utf8Path.h"
#include "scan/FormExchange.h"
#include "scan/ScanTexts.h"
#include "settings/ProfileText.h"

namespace veltra {
namespace {

constexpr const char* kSection = "Config";

// The replace names the file first, as it resolved it; the message names it already.
std::string ReasonOf(const std::string& failure, const std::filesystem::path& file) {
    std::error_code ignored;
    for (const auto& path : {file, std::filesystem::weakly_canonical(file, ignored)}) {
        const std::string named = Utf8FromPath(path) + ": ";
        if (failure.rfind(named, 0) == 0) return failure.substr(named.size());
    }
    return failure;
}

}  // namespace

ProfileWriter ReplacingProfileWriter() {
    return ReplacingProfileWriter([](std::ofstream& out, const std::filesystem::path& path,
                                     std::ios::openmode mode) { out.open(path, mode); });
}

ProfileWriter ReplacingProfileWriter(OpenForWriting open) {
    return [open = std::move(open)](const std::filesystem::path& file,
                                    const std::string& text) -> std::optional<std::string> {
        const auto write = [&text](std::ostream& out) { return static_cast<bool>(out << text); };
        if (ReplaceFileWith(file, write, open)) return std::nullopt;
        return ReasonOf(LastReplaceFailure(), file);
    };
}

std::string Settings::Read(const char* key) const { return m_store.Read(kSection, key); }

int Settings::ReadInt(const char* key) const { return LeadingIntOrZero(Read(key)); }

void Settings::Tell(const std::string& why) const {
    const std::string text = texts::kSettingsNotSaved.text + Utf8FromPath(m_store.Where()) + ": " + why + ".";
    m_form.MessageBox({texts::kSettingsNotSaved, text}, texts::kAppTitle, MessageIcon::None);
}

// A key that is missing (or empty) keeps what the dialog already holds: the defaults, or what
// the LNB type brought.
void Settings::ReadIntInto(const char* key, std::atomic<std::int32_t>& target) const {
    const std::string text = Read(key);
    if (!text.empty()) target = LeadingIntOrZero(text);
}

void Settings::ReadTextInto(const char* key, std::string& target) const {
    const std::string text = Read(key);
    if (!text.empty()) target = text;
}

Settings::Entries Settings::Current() const {
    return {
        {"Freqlower", m_form.GetText(ids::kFreqLower)},
        {"Frequpper", m_form.GetText(ids::kFreqUpper)},
        {"Pol", std::to_string(m_form.GetComboSelection(ids::kPol))},
        {"22k", std::to_string(m_form.GetComboSelection(ids::kBand))},
        {"LNBType", std::to_string(m_form.GetComboSelection(ids::kLnbType))},
        {"LOF1", std::to_string(m_state.m_lof1)},
        {"LOF2", std::to_string(m_state.m_lof2)},
        {"Switch", m_form.GetText(ids::kLofSwitch)},
        {"Diseqc", std::to_string(m_state.m_diseqc)},
        {"FileName", m_state.m_fileName},
        {"SatName", m_state.m_satName},
        {"Position", m_state.m_position},
        {"OutFormat", std::to_string(m_form.GetComboSelection(ids::kOutFormat))},
    };
}

bool Settings::HoldsAny() const {
    for (const auto& [key, value] : Current()) {
        if (!Read(key).empty()) return true;
    }
    return false;
}

// A file without "Freqlower" (a hand-written one with a name and a position) still gives every
// key it holds; a missing range edge keeps the dialog's, judged as a loaded one is.
void Settings::LoadSettings() {
    m_firstSave = !HoldsAny();
    m_form.SetComboSelection(ids::kLnbType, m_firstSave ? 0 : ReadInt("LNBType"));
    if (m_firstSave) {
        m_loaded = Current();
        return;
    }
    m_rules.LnbTypeRule();
    const std::string lower = Read("Freqlower");
    const std::string upper = Read("Frequpper");
    m_state.m_pol = ReadInt("Pol");
    m_state.m_band = ReadInt("22k");
    m_form.SetComboSelection(ids::kPol, m_state.m_pol);
    m_form.SetComboSelection(ids::kBand, m_state.m_band);
    ReadIntInto("LOF1", m_state.m_lof1);
    ReadIntInto("LOF2", m_state.m_lof2);
    if (const std::string text = Read("Switch"); !text.empty()) m_form.SetText(ids::kLofSwitch, text);
    m_state.m_diseqc = ReadInt("Diseqc");
    m_form.SetComboSelection(ids::kDiseqc, m_state.m_diseqc);
    ReadTextInto("FileName", m_state.m_fileName);
    ReadTextInto("SatName", m_state.m_satName);
    ReadTextInto("Position", m_state.m_position);
    m_form.SetComboSelection(ids::kOutFormat, ReadInt("OutFormat"));
    WriteForm(m_form, m_state);
    m_form.SetText(ids::kFreqLower, lower.empty() ? m_form.GetText(ids::kFreqLower) : lower);
    m_form.SetText(ids::kFreqUpper, upper.empty() ? m_form.GetText(ids::kFreqUpper) : upper);
    m_loaded = Current();
}

// One write of what changed: a value the person left as it was loaded stays in the file as
// the file holds it, missing or written in its own way.
void Settings::SaveSettings() {
    ReadForm(m_form, m_state);
    if (const auto problem = m_store.Problem()) return Tell("it " + *problem + " and was left as it was");
    m_state.m_pol = m_form.GetComboSelection(ids::kPol);
    m_state.m_band = m_form.GetComboSelection(ids::kBand);
    const Entries now = Current();
    const bool all = m_firstSave || m_loaded.size() != now.size();
    bool changed = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!all && now[i].second == m_loaded[i].second) continue;
        // Stored so that it reads back as it was: the reader drops enclosing quotes and blanks.
        m_store.Write(kSection, now[i].first, profile_text::Stored(now[i].second));
        changed = true;
    }
    if (!changed) return;
    m_store.PrepareSave();
    if (const auto failure = m_store.Save()) return Tell(*failure);
    m_loaded = now;
    m_firstSave = false;
}

}  // namespace veltra
