// SPDX-License-Identifier: MIT
#include "tuner/simfilter/DriverJournal.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/win/FileAppend.h"
#include "core/win/WideText.h"
#include "tuner/simfilter/SimTunerClasses.h"

namespace veltra::simfilter {
namespace {

// One scan command's code paired with the word the journal prints for it.
struct CommandName {
    std::int32_t command;
    const char* name;
};

// The three scan commands the journal names; any other code is printed as "unknown".
constexpr std::array<CommandName, 3> kCommandNames{{
    {ScanCommandBlock::kStop, "stop"},
    {ScanCommandBlock::kStart, "start"},
    {ScanCommandBlock::kReturnToNormal, "normal"},
}};

// Linear search of the table: ScanCommandBlock::kStart yields "start", and a code not listed
// yields "unknown".
const char* NameOf(std::int32_t command) {
    for (const CommandName& entry : kCommandNames) {
        if (entry.command == command) return entry.name;
    }
    return "unknown";
}

}  // namespace

// GetEnvironmentVariableW returns 0 when the variable is unset, and MAX_PATH or more when the
// value does not fit the buffer. Both cases give an empty path, which callers take to mean no
// journal.
std::wstring DriverJournalPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(kDriverJournalVariable, path, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(path, length);
}

JournaledDriver::JournaledDriver(std::shared_ptr<sim::SimulatedTuner> driver, std::wstring tuner,
                                 std::wstring journal)
    : m_driver(std::move(driver)), m_tuner(std::move(tuner)), m_journal(std::move(journal)) {}

HResult JournaledDriver::Set(const Guid& set, std::uint32_t id,
                             std::span<const std::uint8_t> instance,
                             std::span<const std::uint8_t> data) {
    // The lock covers clearing, calling and reading the log. A second Set on this wrapper
    // therefore cannot clear or add to the log before this call has found its record.
    std::lock_guard lock(m_mutex);
    // Emptying the log first leaves in it only what this call and any concurrent polls add.
    m_driver->ClearCallLog();
    const HResult result = m_driver->Set(set, id, instance, data);
    const auto calls = m_driver->CallLog();
    // A poll from another thread may have been logged after this call.
    const auto own = std::find_if(calls.rbegin(), calls.rend(), [](const sim::CallRecord& call) {
        return call.kind == sim::CallKind::Set;
    });
    // Only a Set whose record carries a command block is journaled. Other property sets, or no
    // record at all, write nothing, but the driver's result is still returned.
    if (own != calls.rend() && own->command) {
        const ScanCommandBlock& block = *own->command;
        char line[160];
        // The result is printed as eight hex digits. For example, a successful start with pol 0 on
        // band 1 from 10700000 to 11700000 kHz ends in "10700000-11700000 kHz: 0x00000000".
        std::snprintf(line, sizeof line, ": scan command %s pol %d band %d %d-%d kHz: 0x%08X",
                      NameOf(block.command), static_cast<int>(block.polarisation),
                      static_cast<int>(block.band), static_cast<int>(block.lowerKHz),
                      static_cast<int>(block.upperKHz), static_cast<unsigned>(result));
        Write(win::Narrow(m_tuner) + line);
    }
    return result;
}

HResult JournaledDriver::Get(const Guid& set, std::uint32_t id,
                             std::span<const std::uint8_t> instance, std::span<std::uint8_t> data,
                             std::uint32_t* returned) {
    // Reads and support queries go straight to the driver, with no lock and no journal line.
    return m_driver->Get(set, id, instance, data, returned);
}

HResult JournaledDriver::QuerySupported(const Guid& set, std::uint32_t id,
                                        std::uint32_t* typeSupport) {
    return m_driver->QuerySupported(set, id, typeSupport);
}

void JournaledDriver::Write(const std::string& line) const {
    // Each line gets its own newline and is appended to the file named at construction.
    win::AppendToFile(m_journal, line + "\n");
}

}  // namespace veltra::simfilter
