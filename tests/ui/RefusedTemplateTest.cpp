// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/InputLimits.h"
#include "export/OutputCommand.h"
#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {

// A template nested far too deep is refused by name, and the scan it was meant for can still
// be exported in another format.
TEST(RefusedTemplate, TheScanStaysAndExportsAsAnIniList) {
    MainDialogRig rig;
    std::string nested;
    // The loop runs kMaxNestingDepth + 1 times, so the template nests deeper than the limit allows
    // even before counting its two enclosing elements.
    for (int i = 0; i <= kMaxNestingDepth; ++i) nested += "<x>";
    std::ofstream(rig.paths.templateFile, std::ios::binary | std::ios::trunc)
        << "<satellites><sat position=\"192\">" << nested << "</sat></satellites>";
    rig.Open();
    rig.form.Type(ids::kPosition, "19.2E");
    rig.form.Click(ids::kStart);
    // The scan must finish first, so the list holds results for both exports to draw on.
    rig.form.RunUntilIdle();
    // Clearing here leaves only the XML export's messages to be compared.
    rig.form.ClearMessages();
    rig.form.Choose(ids::kOutFormat, kFormatXmlStandard);
    rig.form.Click(ids::kOutput);
    EXPECT_EQ(rig.MessageTexts(),
              std::vector<std::string>{"Load Config error!\n" + rig.paths.templateFile.string() +
                                       ": elements are nested deeper than 64 levels"});
    // No save request shows the template was judged before any file dialog could open.
    EXPECT_TRUE(rig.form.SaveRequests().empty()) << "refused before the save dialog";
    rig.form.ClearMessages();
    rig.form.Choose(ids::kOutFormat, kFormatIni);
    const auto ini = rig.dir.Path() / "list.ini";
    // The answer is queued before the click, because the output step's save dialog takes it from
    // this queue.
    rig.form.QueueSaveAnswer(ini.string());
    rig.form.Click(ids::kOutput);
    EXPECT_TRUE(rig.MessageTexts().empty());
    const std::string& lines = rig.dialog->State().m_iniLines;
    ASSERT_FALSE(lines.empty());
    // Finding the list's first line in the file shows the saved INI carries this scan's results.
    EXPECT_NE(ReadFile(ini).find(lines.substr(0, lines.find('\n'))), std::string::npos);
}

}  // namespace
}  // namespace veltra::test
