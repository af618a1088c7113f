// SPDX-License-Identifier: MIT
#include "settings/SettingsStore.h"

#include <system_error>

#include "settings/ProfileText.h"

namespace veltra {

// The file is read on the first call only; m_read is then kept up to date by WriteEntries during
// Save.
const ProfileRead& ProfileFileStore::Loaded() {
    if (!m_read) m_read = ReadProfile(m_file);
    return *m_read;
}

std::string ProfileFileStore::Read(const std::string& section, const std::string& key) {
    // A file with a problem reads as empty for every key.
    if (Loaded().problem) return {};
    return profile_text::Find(Loaded().lines, section, key).value_or("");
}

void ProfileFileStore::Write(const std::string& section, const std::string& key, const std::string& value) {
    // Entries are only queued; a key written twice is queued twice and applied in order, so the
    // last write wins.
    m_held.push_back({section, key, value});
}

std::optional<std::string> ProfileFileStore::Save() {
    if (m_held.empty()) return std::nullopt;
    // Calling Loaded here also makes sure m_read is set before it is dereferenced in the next
    // line.
    if (const auto& problem = Loaded().problem) return "it " + *problem + " and was left as it was";
    auto failure = profile_store::WriteEntries(m_file, *m_read, m_held, m_writer);
    // On failure the held entries stay queued, so a later Save writes them again.
    if (!failure) m_held.clear();
    return failure;
}

void ProfileFileStore::PrepareSave() {
    std::error_code ignored;
    // A failure here is ignored; Save reports it when the write itself fails.
    std::filesystem::create_directories(m_file.parent_path(), ignored);
}

MemorySettingsStore::MemorySettingsStore(std::string_view text, std::filesystem::path where)
    : m_text(text), m_problem(profile_text::Problem(text)), m_lines(profile_text::Lines(text)), m_where(std::move(where)) {}

std::optional<std::string> MemorySettingsStore::Problem() {
    // After a write, the problem found in the text as handed in no longer applies, since Text then
    // gives the rewritten lines.
    return m_written ? std::nullopt : m_problem;
}

std::string MemorySettingsStore::Read(const std::string& section, const std::string& key) {
    if (Problem()) return {};
    return profile_text::Find(m_lines, section, key).value_or("");
}

void MemorySettingsStore::Write(const std::string& section, const std::string& key, const std::string& value) {
    // Unlike the file store, the change is applied to the lines at once.
    profile_text::Set(m_lines, section, key, value);
    m_written = true;
}

// A file that was never written keeps its bytes; a written one is its lines with CR LF.
std::string MemorySettingsStore::Text() const { return m_written ? profile_text::Join(m_lines) : m_text; }

}  // namespace veltra
