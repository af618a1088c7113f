// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltra::guitest {

// Reaching the windows of another process the way a person's tools do: by caption, by control
// id and by window messages. Texts are UTF-8 here, UTF-16 at the system (core/win/WideText.h).
// A path from the command line: ctest hands over the build's own (Unix) paths, and under wine
// the root folder is drive Z:.
std::filesystem::path ArgumentPath(std::string path);

// The process under test, started by CreateProcess.
class RemoteProcess {
public:
    RemoteProcess() = default;
    // One process, one owner: its handles are closed once.
    RemoteProcess(const RemoteProcess&) = delete;
    RemoteProcess& operator=(const RemoteProcess&) = delete;
    ~RemoteProcess();

    bool Start(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder);

    DWORD Id() const { return m_info.dwProcessId; }
    HANDLE Handle() const { return m_info.hProcess; }
    // Waits for the process to end; its exit code, or nothing when it is still running.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds limit);
    void Kill();

    // A visible top-level window of the process whose caption satisfies `match`.
    HWND FindTopWindow(const std::function<bool(const std::wstring&)>& match) const;
    // The same, waited for up to `limit`; null when none came.
    HWND WaitForTopWindow(const std::function<bool(const std::wstring&)>& match,
                          std::chrono::milliseconds limit) const;
    HWND WaitForCaption(const std::wstring& caption, std::chrono::milliseconds limit) const;
    // Waits for a message box with this caption, reads its text and answers it with OK, as a
    // person reading it would; nothing when none came.
    std::optional<std::string> AnswerMessageBox(const std::wstring& caption,
                                                std::chrono::milliseconds limit) const;
    // Rows of a list view of this process, cell by cell (memory lent inside the process).
    std::vector<std::vector<std::string>> ListViewRows(HWND list, int columns) const;

private:
    PROCESS_INFORMATION m_info{};
};

// A fresh folder holding a copy of the program and its Profile/satellites.xml, so the run
// starts without settings and leaves nothing in the build; false when a copy failed.
bool PreparePortableFolder(const std::filesystem::path& exe, const std::filesystem::path& work);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

std::string WindowText(HWND window);   // WM_GETTEXT, also for controls of another process
std::wstring Caption(HWND window);
HWND Control(HWND dialog, int id);
std::string ControlText(HWND dialog, int id);
bool IsControlEnabled(HWND dialog, int id);
// A button click as the dialog receives it, posted so a modal loop it opens does not block us.
void PostClick(HWND dialog, int id);
// Selects a drop-down item and tells the dialog, as a person's choice does.
void ChooseComboItem(HWND dialog, int id, int index);
std::vector<std::string> ListBoxItems(HWND dialog, int id);
int ListBoxSelection(HWND dialog, int id);

// Waits for the save dialog the program opened over its window `owner`, reads the file name it
// proposes, calls `shown` (a screenshot, say), types `target` in its place and presses Save, as a
// person would. The proposed name, or nothing when no save dialog came.
std::optional<std::string> SaveThroughDialog(const RemoteProcess& process, HWND owner,
                                             const std::filesystem::path& target,
                                             const std::function<void()>& shown = {});

// Polls `condition` every 50 ms until it holds or `limit` passes; real time, since the program
// under test runs on its own clock.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

}  // namespace veltra::guitest
