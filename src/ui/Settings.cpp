// SPDX-License-Identifier: MIT
#include "ui/Settings.h"

#include "core/ControlIds.h"
#include "core/Utf8Path.h"
#include "scan/FormExchange.h"
#include "scan/ScanTexts.h"
#include "settings/ProfileText.h"

namespace veltra {
namespace {

constexpr const char* kSection = "Config";

std::string SettingsNotSavedText(const std::filesystem::path& file, const char* why) {
    return "The settings were not saved to " + Utf8FromPath(file) + ": " + why + ".";
}

}  // namespace

std::string Settings::Read(const char* key) const { return m_store.Read(kSection, key); }

int Settings::ReadInt(const char* key) const { return LeadingIntOrZero(Read(key)); }

// The first failure is told, naming the file; the rest of the save is then given up.
bool Settings::Write(const char* key, const std::string& value) const {
    // Stored so that it reads back as it was: the reader drops enclosing quotes and blanks.
    if (m_store.Write(kSection, key, profile_text::Stored(value)) == 0) return true;
    m_form.MessageBox(SettingsNotSavedText(m_store.Where(), "it may not be written"),
                      texts::kAppTitle, MessageIcon::None);
    return false;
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

void Settings::LoadSettings() {
    if (Read("Freqlower").empty()) {
        m_form.SetComboSelection(ids::kLnbType, 0);
        return;
    }
    m_form.SetComboSelection(ids::kLnbType, ReadInt("LNBType"));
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
    m_form.SetText(ids::kFreqLower, lower);  // judged by its rule against what was loaded
    // A missing upper edge keeps what the dialog holds, judged by its rule as a loaded one is.
    m_form.SetText(ids::kFreqUpper, upper.empty() ? m_form.GetText(ids::kFreqUpper) : upper);
}

void Settings::SaveSettings() {
    ReadForm(m_form, m_state);
    m_store.PrepareSave();
    if (!m_store.HoldsSettings()) {
        m_form.MessageBox(SettingsNotSavedText(m_store.Where(), "it is no settings file and was left as it was"),
                          texts::kAppTitle, MessageIcon::None);
        return;
    }
    m_state.m_pol = m_form.GetComboSelection(ids::kPol);
    m_state.m_band = m_form.GetComboSelection(ids::kBand);
    const std::pair<const char*, std::string> entries[] = {
        {"Freqlower", m_form.GetText(ids::kFreqLower)},
        {"Frequpper", m_form.GetText(ids::kFreqUpper)},
        {"Pol", std::to_string(m_state.m_pol)},
        {"22k", std::to_string(m_state.m_band)},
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
    for (const auto& [key, value] : entries) {
        if (!Write(key, value)) return;
    }
}

}  // namespace veltra
