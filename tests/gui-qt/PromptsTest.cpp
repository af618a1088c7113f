// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>

#include "gui-qt/QtPrompts.h"

namespace veltra::qt {
namespace {

struct FilterCase {
    const char* filter;
    QStringList expected;
};

TEST(Prompts, SaveFiltersBecomeQtNameFilters) {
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
    SaveDialogRequest request{"ini", "Veltra-VidorUviv", "*.ini|*.ini|", true, true};
    const auto dialog = MakeSaveDialog(nullptr, request);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), "ini");
    EXPECT_EQ(dialog->nameFilters(), QStringList{"*.ini (*.ini)"});
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_TRUE(dialog->selectedFiles().front().endsWith("/Veltra-VidorUviv.ini"));  // the default extension added

    request.promptOverwrite = false;
    EXPECT_TRUE(MakeSaveDialog(nullptr, request)->testOption(QFileDialog::DontConfirmOverwrite));
}

struct MessageCase {
    MessageIcon icon;
    QMessageBox::Icon expected;
};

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

}  // namespace
}  // namespace veltra::qt
