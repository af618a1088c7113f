// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QStringList>

#include "core/Form.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace veltra::qt {

// The modal prompts a form shows: message boxes and save dialogs. Tests answer them through a
// stand-in; the program uses QtPrompts.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void ShowMessage(QWidget* parent, const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    virtual std::optional<std::string> AskSaveFile(QWidget* parent,
                                                   const SaveDialogRequest& request) = 0;
};

// Real Qt dialogs, run modally.
class QtPrompts final : public Prompts {
public:
    void ShowMessage(QWidget* parent, const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    std::optional<std::string> AskSaveFile(QWidget* parent,
                                           const SaveDialogRequest& request) override;
};

// "description|pattern|" pairs, as the logic asks for them, as Qt name filters.
QStringList NameFilters(const std::string& filter);
// The message box the logic asks for: its text, caption, icon and a single OK button.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text,
                                            const std::string& caption, MessageIcon icon);
// A save dialog set up as the logic asks: filters, default extension, initial name and the
// question before replacing a file.
std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent, const SaveDialogRequest& request);
// What to ask before writing to the existing file at `path` when the command brings its own
// question (for a satellites list: update it?); nothing when Qt's dialog asks, or the file is new.
std::optional<std::string> ExistingFileQuestion(const SaveDialogRequest& request,
                                                const std::string& path);

}  // namespace veltra::qt
