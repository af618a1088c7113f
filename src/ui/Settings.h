// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Form.h"
#include "export/FileReplace.h"
#include "scan/DialogState.h"
#include "settings/SettingsStore.h"
#include "ui/InputRules.h"

namespace veltra {

// The user's input kept in config.ini, section "Config", across runs. Loading applies the
// stored LNB type through its rule first and the stored range last, so the stored range is
// judged against the stored oscillators. Each key that is there is read, whichever others are
// missing; a save writes only what the person changed since, so a file never takes values it
// did not hold that no one chose (a first save, of a file holding none, writes them all).
class Settings {
public:
    Settings(Form& form, DialogState& state, InputRules& rules, SettingsStore& store)
        : m_form(form), m_state(state), m_rules(rules), m_store(store) {}

    void LoadSettings();
    void SaveSettings();

private:
    using Entries = std::vector<std::pair<const char*, std::string>>;

    std::string Read(const char* key) const;
    int ReadInt(const char* key) const;
    void ReadIntInto(const char* key, std::atomic<std::int32_t>& target) const;
    void ReadTextInto(const char* key, std::string& target) const;
    void Tell(const std::string& why) const;
    // What the form holds, as the file would hold it.
    Entries Current() const;
    bool HoldsAny() const;

    Form& m_form;
    DialogState& m_state;
    InputRules& m_rules;
    SettingsStore& m_store;
    Entries m_loaded;        // as the load left the form
    bool m_firstSave = true;  // the file holds none of the keys
};

// Puts a settings file's new text in place as the exports are written: through a temporary
// file, or in place where the folder lets no new file be made.
ProfileWriter ReplacingProfileWriter();
ProfileWriter ReplacingProfileWriter(OpenForWriting open);

}  // namespace veltra
