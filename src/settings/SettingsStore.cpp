// SPDX-License-Identifier: MIT
#include "settings/SettingsStore.h"

#include <system_error>

#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"

namespace veltra {

std::string ProfileFileStore::Read(const std::string& section, const std::string& key) {
    return ReadProfileValue(m_file, section, key);
}

int ProfileFileStore::Write(const std::string& section, const std::string& key, const std::string& value) {
    return WriteProfileValue(m_file, section, key, value, true);
}

bool ProfileFileStore::HoldsSettings() { return IsProfileFile(m_file); }

void ProfileFileStore::PrepareSave() {
    std::error_code ignored;
    std::filesystem::create_directories(m_file.parent_path(), ignored);
}

MemorySettingsStore::MemorySettingsStore(std::string_view text, std::filesystem::path where)
    : m_text(text), m_lines(profile_text::Lines(text)), m_where(std::move(where)) {}

std::string MemorySettingsStore::Read(const std::string& section, const std::string& key) {
    return profile_text::Find(m_lines, section, key).value_or("");
}

int MemorySettingsStore::Write(const std::string& section, const std::string& key, const std::string& value) {
    profile_text::Set(m_lines, section, key, value);
    m_written = true;
    return 0;
}

bool MemorySettingsStore::HoldsSettings() { return m_written || profile_text::IsProfile(m_text); }

// A file that was never written keeps its bytes; a written one is its lines with CR LF.
std::string MemorySettingsStore::Text() const { return m_written ? profile_text::Join(m_lines) : m_text; }

}  // namespace veltra
