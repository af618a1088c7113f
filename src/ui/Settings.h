// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/Form.h"
#include "scan/DialogState.h"
#include "settings/SettingsStore.h"
#include "ui/InputRules.h"

namespace veltra {

// The user's input kept in config.ini, section "Config", across runs. Loading applies the
// stored LNB type through its rule first and the stored range last, so the stored range is
// judged against the stored oscillators.
class Settings {
public:
    Settings(Form& form, DialogState& state, InputRules& rules, SettingsStore& store)
        : m_form(form), m_state(state), m_rules(rules), m_store(store) {}

    void LoadSettings();
    void SaveSettings();

private:
    std::string Read(const char* key) const;
    int ReadInt(const char* key) const;
    void ReadIntInto(const char* key, std::atomic<std::int32_t>& target) const;
    void ReadTextInto(const char* key, std::string& target) const;
    bool Write(const char* key, const std::string& value) const;

    Form& m_form;
    DialogState& m_state;
    InputRules& m_rules;
    SettingsStore& m_store;
};

}  // namespace veltra
