// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Message.h"

namespace veltra {

enum class MessageIcon { None, Information, Warning, Error };
enum class ColumnAlign { Left, Right, Center };

struct ListColumn {
    std::string title;
    int width = 0;
    ColumnAlign align = ColumnAlign::Left;
};

// A save-file dialog as the Output command asks for it.
struct SaveDialogRequest {
    std::string defaultExtension;  // added when the person types a name without one
    std::string initialName;
    std::string filter;            // "description|pattern|" pairs, e.g. "*.ini|*.ini|"
    bool promptOverwrite = true;   // ask before replacing an existing file
    bool hideReadOnly = true;      // no read-only check box
    // Where the front end asks before replacing: for an existing file at this path, the
    // question to ask instead of "replace?" (nothing: ask that). The answer is yes or no.
    std::function<std::optional<std::string>(const std::string& path)> existingQuestion = {};
};

// What a person does to a dialog, delivered to its logic on the user-interface thread.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void OnClicked(int /*id*/) {}
    virtual void OnTextChanged(int /*id*/) {}       // also raised by SetText
    virtual void OnSelectionChanged(int /*id*/) {}  // raised by the person only
    virtual void OnDoubleClicked(int /*id*/) {}
    virtual void OnTimer(int /*timerId*/) {}
    virtual void OnEnter() {}
    virtual void OnEscape() {}
    virtual void OnClose() {}
    virtual void OnSystemCommand(int /*command*/) {}
};

// The dialog operations the logic uses, by control id. Implemented by the headless form
// (tests, command line) and by each GUI toolkit. Every call is made on the user-interface
// thread; another thread reaches the form only through Send.
class Form {
public:
    virtual ~Form() = default;

    virtual void SetEvents(FormEvents* events) = 0;

    virtual std::string GetText(int id) = 0;
    virtual void SetText(int id, const std::string& text) = 0;  // raises OnTextChanged

    virtual void InsertComboItem(int id, int index, const std::string& text) = 0;
    virtual int GetComboSelection(int id) = 0;                  // -1 when none
    virtual void SetComboSelection(int id, int index) = 0;      // raises no event; bad index: none

    virtual void Enable(int id, bool enabled) = 0;
    virtual bool IsEnabled(int id) = 0;
    virtual void Show(int id, bool visible) = 0;
    virtual bool IsVisible(int id) = 0;
    virtual void SetLimit(int id, int maxChars) = 0;
    virtual void Focus(int id, bool selectAll) = 0;

    virtual void SetListColumns(int id, const std::vector<ListColumn>& columns) = 0;
    virtual int ListCount(int id) = 0;
    // Inserts a row at `index` (past the end: appended); returns the row's index.
    virtual int ListInsert(int id, int index, const std::string& text) = 0;
    virtual void ListSetCell(int id, int row, int column, const std::string& text) = 0;
    virtual std::string ListCell(int id, int row, int column) = 0;
    virtual void ListClear(int id) = 0;
    virtual int GetListSelection(int id) = 0;  // -1 when none
    virtual void SetListSelection(int id, int row) = 0;

    virtual void SetProgressRange(int id, int low, int high) = 0;
    virtual void SetProgress(int id, int position) = 0;
    virtual int Progress(int id) = 0;

    virtual void SetCaption(const std::string& caption) = 0;
    // Appends a separator and a command to the window's system menu (or its nearest equivalent).
    virtual void AddSystemMenuCommand(int command, const std::string& text) = 0;
    // Modal message box with an OK button showing the message's text; returns when the person
    // has dismissed it.
    virtual void MessageBox(const Message& message, const std::string& caption,
                            MessageIcon icon) = 0;
    // Modal save dialog; the chosen full path, or nothing when the person cancels.
    virtual std::optional<std::string> SaveFileDialog(const SaveDialogRequest& request) = 0;
    // Window timer: raises OnTimer(timerId) after `ms`, repeatedly, until killed.
    virtual void SetTimer(int timerId, int ms) = 0;
    virtual void KillTimer(int timerId) = 0;
    // Ends the dialog's modal run with a result (1 OK, 2 cancel).
    virtual void EndDialog(int result) = 0;

    // Runs `work` on the user-interface thread and waits for it (a sent message). Called on
    // the user-interface thread itself, it runs `work` at once.
    virtual void Send(std::function<void()> work) = 0;
    // On the user-interface thread: handles its events until `done` holds, so that it can wait
    // for another thread that may itself be waiting on a sent message. False if it gave up.
    virtual bool PumpUntil(const std::function<bool()>& done) = 0;
};

}  // namespace veltra
