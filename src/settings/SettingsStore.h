// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace veltra {

// Where the main dialog's settings live: config.ini for the program, text in memory where many
// dialogs a second start and close (the settings fuzzer). Both read and write by the same rules.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The key's value, or empty when the store, the section or the key is missing.
    virtual std::string Read(const std::string& section, const std::string& key) = 0;
    // 0 on success, or a non-zero system error code.
    virtual int Write(const std::string& section, const std::string& key, const std::string& value) = 0;
    // False when what is there is no settings file, to be neither read nor written.
    virtual bool HoldsSettings() = 0;
    // Makes room for a first save (the per-user folder may not exist yet).
    virtual void PrepareSave() {}
    // What the user is told the settings are kept in.
    virtual std::filesystem::path Where() const = 0;
};

// A profile-string file on disk, through the platform's profile functions.
class ProfileFileStore final : public SettingsStore {
public:
    explicit ProfileFileStore(std::filesystem::path file) : m_file(std::move(file)) {}
    std::string Read(const std::string& section, const std::string& key) override;
    int Write(const std::string& section, const std::string& key, const std::string& value) override;
    bool HoldsSettings() override;
    void PrepareSave() override;
    std::filesystem::path Where() const override { return m_file; }

private:
    std::filesystem::path m_file;
};

// A profile-string file's text in memory, read and written as the tool's own reader does.
class MemorySettingsStore final : public SettingsStore {
public:
    explicit MemorySettingsStore(std::string_view text = {}, std::filesystem::path where = "config.ini");
    std::string Read(const std::string& section, const std::string& key) override;
    int Write(const std::string& section, const std::string& key, const std::string& value) override;
    bool HoldsSettings() override;
    std::filesystem::path Where() const override { return m_where; }
    // The text as the file would hold it now.
    std::string Text() const;

private:
    std::string m_text;  // as handed in, until the first write
    std::vector<std::string> m_lines;
    bool m_written = false;
    std::filesystem::path m_where;
};

}  // namespace veltra
