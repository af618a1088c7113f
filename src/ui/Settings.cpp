#include "ui/Settings.h"

#include <system_error>

#include "core/ControlIds.h"
#include "scan/FormExchange.h"
#include "settings/ProfileFile.h"

namespace veltra {
namespace {

constexpr const char* kSection = "Config";

}  // namespace

std::string Settings::Read(const char* key) const { return ReadProfileValue(m_file, kSection, key); }

int Settings::ReadInt(const char* key) const { return LeadingIntOrZero(Read(key)); }

void Settings::Write(const char* key, const std::string& value) const {
    WriteProfileValue(m_file, kSection, key, value, true);  // failures are silent by design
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
    m_state.m_lof1 = ReadInt("LOF1");
    m_state.m_lof2 = ReadInt("LOF2");
    m_form.SetText(ids::kLofSwitch, Read("Switch"));
    m_state.m_diseqc = ReadInt("Diseqc");
    m_form.SetComboSelection(ids::kDiseqc, m_state.m_diseqc);
    m_state.m_fileName = Read("FileName");
    m_state.m_satName = Read("SatName");
    m_state.m_position = Read("Position");
    m_form.SetComboSelection(ids::kOutFormat, ReadInt("OutFormat"));
    WriteForm(m_form, m_state);
    m_form.SetText(ids::kFreqLower, lower);  // judged by its rule against what was loaded
    m_form.SetText(ids::kFreqUpper, upper);
}

void Settings::SaveSettings() {
    ReadForm(m_form, m_state);
    // The per-user config folder is the tool's own; it may not exist on a first run.
    std::error_code ignored;
    std::filesystem::create_directories(m_file.parent_path(), ignored);
    Write("Freqlower", m_form.GetText(ids::kFreqLower));
    Write("Frequpper", m_form.GetText(ids::kFreqUpper));
    m_state.m_pol = m_form.GetComboSelection(ids::kPol);
    m_state.m_band = m_form.GetComboSelection(ids::kBand);
    Write("Pol", std::to_string(m_state.m_pol));
    Write("22k", std::to_string(m_state.m_band));
    Write("LNBType", std::to_string(m_form.GetComboSelection(ids::kLnbType)));
    Write("LOF1", std::to_string(m_state.m_lof1));
    Write("LOF2", std::to_string(m_state.m_lof2));
    Write("Switch", m_form.GetText(ids::kLofSwitch));
    Write("Diseqc", std::to_string(m_state.m_diseqc));
    Write("FileName", m_state.m_fileName);
    Write("SatName", m_state.m_satName);
    Write("Position", m_state.m_position);
    Write("OutFormat", std::to_string(m_form.GetComboSelection(ids::kOutFormat)));
}

}  // namespace veltra
