// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "gui-qt/QtPrompts.h"

namespace veltra::qt {
namespace {

// Pairs a pipe-separated filter string with the Qt name filters it should become.
struct FilterCase {
    const char* filter;
    QStringList expected;
};

TEST(Prompts, SaveFiltersBecomeQtNameFilters) {
    // Each description and pattern pair becomes "description (patterns)", with semicolons turned
    // into spaces; a description that already ends in parentheses is kept as it is; empty input,
    // or a description with no pattern, gives no filters at all.
    const FilterCase cases[] = {
        {"*.ini|*.ini|", {"*.ini (*.ini)"}},
        {"*.xml|*.xml|", {"*.xml (*.xml)"}},
        {"Lists (*.ini)|*.ini|All files|*.*|", {"Lists (*.ini)", "All files (*.*)"}},
        {"Lists|*.ini;*.txt|", {"Lists (*.ini *.txt)"}},
        {"", {}},
        {"no pattern|", {}},
    };
    for (const FilterCase& c : cases) EXPECT_EQ(NameFilters(c.filter), c.expected) << c.filter;
}

TEST(Prompts, SaveDialogIsSetUpAsTheCommandAsks) {
    // Positionally: default extension, default name, filter string, then two flags; the last is
    // promptOverwrite.
    SaveDialogRequest request{"ini", "Veltra-VidorUviv", "*.ini|*.ini|", true, true};
    const auto dialog = MakeSaveDialog(nullptr, request);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), "ini");
    EXPECT_EQ(dialog->nameFilters(), QStringList{"*.ini (*.ini)"});
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_TRUE(dialog->selectedFiles().front().endsWith("/Veltra-VidorUviv.ini"));  // the default extension added

    request.promptOverwrite = false;
    // With promptOverwrite off, Qt's own overwrite confirmation is switched off.
    EXPECT_TRUE(MakeSaveDialog(nullptr, request)->testOption(QFileDialog::DontConfirmOverwrite));
}

struct MessageCase {
    MessageIcon icon;
    QMessageBox::Icon expected;
};

// Each icon maps to its Qt counterpart, with Error shown as Critical; every box has only the Ok
// button.
TEST(Prompts, MessageBoxesCarryTextCaptionIconAndOneOkButton) {
    const MessageCase cases[] = {
        {MessageIcon::None, QMessageBox::NoIcon},
        {MessageIcon::Information, QMessageBox::Information},
        {MessageIcon::Warning, QMessageBox::Warning},
        {MessageIcon::Error, QMessageBox::Critical},
    };
    for (const MessageCase& c : cases) {
        const auto box = MakeMessageBox(nullptr, "It is on Scanning,Please stop it first!", "Notice", c.icon);
        EXPECT_EQ(box->icon(), c.expected);
        EXPECT_EQ(box->windowTitle(), "Notice");
        EXPECT_EQ(box->text(), "It is on Scanning,Please stop it first!");
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    }
}

// "No" to the question about an existing list goes back to the save dialog with the file that
// was chosen still chosen, not the name the command first offered.
TEST(Prompts, NoToTheQuestionKeepsTheChosenFile) {
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("mine.xml"));
    QFile list(chosen);
    // The file must exist so that the existing-file question is asked when it is chosen.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("<satellites/>\n");
    list.close();
    SaveDialogRequest request{"xml", "Veltra-VidorUviv", "*.xml|*.xml|", true, true};
    // A question text makes the prompt show a message box before it accepts the choice.
    request.existingQuestion = [](const std::string&) { return std::optional<std::string>("Update it?"); };
    QStringList offered;  // what each dialog had chosen as it opened
    QPointer<QFileDialog> seen;
    // Stands in for the person: every 10 ms it acts on whatever modal window is active.
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Comparing with the last dialog seen makes each dialog get handled only once, even though
        // the timer fires many times while it is open.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && dialog != seen) {
            seen = dialog;
            offered << dialog->selectedFiles().value(0);
            // The second dialog is cancelled, which ends the prompt with no file chosen.
            if (offered.size() > 1) return dialog->reject();
            dialog->selectFile(chosen);
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as its Save button
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // "No" to the question reopens the save dialog instead of saving.
            box->button(QMessageBox::No)->click();
        }
    });
    person.start(10);
    QtPrompts prompts;
    // The prompt returns false because the reopened dialog was rejected.
    EXPECT_FALSE(prompts.AskSaveFile(nullptr, request));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[0].endsWith(QStringLiteral("/Veltra-VidorUviv.xml"))) << offered[0].toStdString();
    EXPECT_EQ(offered[1], chosen);
}

}  // namespace
}  // namespace veltra::qt
