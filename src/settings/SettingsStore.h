// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ProfileFile.h"
#include "settings/ProfileStore.h"

namespace veltra {

// Where the main dialog's settings live: config.ini for the program, text in memory where many
// dialogs a second start and close (the settings fuzzer). Both read and write by the same rules.
// The settings are read once and written once: a write is held until Save.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Why what is there is neither to be read nor written ("is no settings file", "is larger
    // than 1 MB"); nothing when it holds settings, or nothing yet.
    virtual std::optional<std::string> Problem() = 0;
    bool HoldsSettings() { return !Problem(); }
    // The key's value, or empty when the store, the section or the key is missing.
    virtual std::string Read(const std::string& section, const std::string& key) = 0;
    // Held until Save.
    virtual void Write(const std::string& section, const std::string& key, const std::string& value) = 0;
    // Writes what was held, in one go; nothing when done (or when nothing was held), else why
    // not ("No space left on device").
    virtual std::optional<std::string> Save() = 0;
    // Makes room for a first save (the per-user folder may not exist yet).
    virtual void PrepareSave() {}
    // What the user is told the settings are kept in.
    virtual std::filesystem::path Where() const = 0;
};

// A profile-string file on disk, read when first asked and kept in memory.
class ProfileFileStore final : public SettingsStore {
public:
    explicit ProfileFileStore(std::filesystem::path file, ProfileWriter writer = {})
        : m_file(std::move(file)), m_writer(std::move(writer)) {}
    std::optional<std::string> Problem() override { return Loaded().problem; }
    std::string Read(const std::string& section, const std::string& key) override;
    void Write(const std::string& section, const std::string& key, const std::string& value) override;
    std::optional<std::string> Save() override;
    void PrepareSave() override;
    std::filesystem::path Where() const override { return m_file; }

private:
    const ProfileRead& Loaded();

    std::filesystem::path m_file;
    ProfileWriter m_writer;
    std::optional<ProfileRead> m_read;
    std::vector<profile_store::Entry> m_held;
};

// A profile-string file's text in memory, read and written as the tool's own reader does.
class MemorySettingsStore final : public SettingsStore {
public:
    explicit MemorySettingsStore(std::string_view text = {}, std::filesystem::path where = "config.ini");
    std::optional<std::string> Problem() override;
    std::string Read(const std::string& section, const std::string& key) override;
    void Write(const std::string& section, const std::string& key, const std::string& value) override;
    std::optional<std::string> Save() override { return std::nullopt; }
    std::filesystem::path Where() const override { return m_where; }
    // The text as the file would hold it now.
    std::string Text() const;

private:
    std::string m_text;  // as handed in, until the first write
    std::optional<std::string> m_problem;  // the text's, as handed in
    std::vector<std::string> m_lines;
    bool m_written = false;
    std::filesystem::path m_where;
};

}  // namespace veltra
