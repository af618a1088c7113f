// SPDX-License-Identifier: MIT
#include "gui-qt/QtPrompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "gui-qt/QtText.h"

namespace veltra::qt {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QStringList NameFilters(const std::string& filter) {
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        if (patterns.isEmpty()) continue;
        patterns.replace(u';', u' ');
        const QString suffix = "(" + patterns + ")";
        // Qt reads the patterns from the parentheses at the end of each entry.
        filters << (description.endsWith(suffix) ? description : description + " " + suffix);
    }
    return filters;
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text,
                                            const std::string& caption, MessageIcon icon) {
    auto box = std::make_unique<QMessageBox>(ToQtIcon(icon), ToQString(caption), ToQString(text),
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

std::unique_ptr<QFileDialog> MakeSaveDialog(QWidget* parent, const SaveDialogRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(NameFilters(request.filter));
    dialog->setDefaultSuffix(ToQString(request.defaultExtension));
    // A command with a question of its own asks it after the dialog, in place of Qt's.
    dialog->setOption(QFileDialog::DontConfirmOverwrite,
                      !request.promptOverwrite || static_cast<bool>(request.existingQuestion));
    // There is no read-only check box to hide in Qt's dialogs.
    if (!request.initialName.empty()) dialog->selectFile(ToQString(request.initialName));
    return dialog;
}

void QtPrompts::ShowMessage(QWidget* parent, const std::string& text, const std::string& caption,
                            MessageIcon icon) {
    MakeMessageBox(parent, text, caption, icon)->exec();
}

std::optional<std::string> ExistingFileQuestion(const SaveDialogRequest& request,
                                                const std::string& path) {
    if (!request.existingQuestion || !QFileInfo::exists(QFile::decodeName(path.c_str()))) return std::nullopt;
    return request.existingQuestion(path).value_or(
        QFileInfo(QFile::decodeName(path.c_str())).fileName().toStdString() +
        " already exists. Do you want to replace it?");
}

std::optional<std::string> QtPrompts::AskSaveFile(QWidget* parent,
                                                  const SaveDialogRequest& request) {
    // "No" to the question goes back to the dialog, as Qt's own question does, with the file
    // that was chosen still chosen: the next choice is often a name beside it.
    SaveDialogRequest asked = request;
    for (;;) {
        auto dialog = MakeSaveDialog(parent, asked);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const std::string path = QFile::encodeName(dialog->selectedFiles().front()).toStdString();
        const auto question = ExistingFileQuestion(request, path);
        if (!question || QMessageBox::question(parent, dialog->windowTitle(), ToQString(*question)) ==
                              QMessageBox::Yes) {
            return path;
        }
        asked.initialName = path;
    }
}

}  // namespace veltra::qt
