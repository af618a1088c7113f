// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/CliRun.h"
#include "core/InputLimits.h"

namespace veltra::test {
namespace {

// Builds depth opening tags followed by as many closing tags. For example, Nested(2) is
// "<x><x></x></x>".
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<x>";
    for (int i = 0; i < depth; ++i) text += "</x>";
    return text;
}

// The sat at 19.2E, which an xml-standard export replaces in place, holds the nesting.
std::string DeepTemplate(int depth) {
    // The nesting sits inside satellites and sat, so the document is depth + 2 levels deep.
    return "<?xml version=\"1.0\"?>\n<satellites><sat name=\"Mine\" flags=\"1\" position=\"192\">" +
           Nested(depth) + "</sat></satellites>\n";
}

// Puts the template at Profile/satellites.xml under a portable folder and copies the program
// beside it. Run from there, the program loads that template, as the expected error path in the
// tests below shows.
std::filesystem::path PortableWithTemplate(const TempDir& dir, const std::string& text) {
    const auto folder = dir.Path() / "portable";
    std::filesystem::create_directories(folder / "Profile");
    std::ofstream(folder / "Profile" / "satellites.xml", std::ios::binary) << text;
    std::filesystem::copy_file(VELTRA_SCAN_PROGRAM, folder / "veltra-scan");
    return folder;
}

// A file of `bytes` zero bytes, made without writing them.
void SparseFile(const std::filesystem::path& path, std::uintmax_t bytes) {
    // Writes a single '<', then extends the file with resize_file. The added bytes are zeros and,
    // where the file system allows, take no disk blocks.
    std::ofstream(path, std::ios::binary).put('<');
    std::filesystem::resize_file(path, bytes);
}

// A 200000-deep template ends with exit code 4 and an error naming its path and the 64-level
// limit. The scan itself still ends with its usual channel-number line, and an existing output
// file keeps its old content.
TEST(HostileInput, ADeepTemplateIsRefusedWithItsPathAndTheScanStillEndsInOrder) {
    TempDir dir;
    const auto folder = PortableWithTemplate(dir, DeepTemplate(200000));
    const auto out = dir.Path() / "result.xml";
    std::ofstream(out) << "kept";
    const Outcome r = RunCli(dir, "-q --sim-exact --format xml-standard --position 19.2E --output " +
                                      out.string(), (folder / "veltra-scan").string());
    EXPECT_EQ(r.exitCode, 4) << r.err;
    const std::string told = "Load Config error!\n" + (folder / "Profile" / "satellites.xml").string() +
                             ": elements are nested deeper than 64 levels\n";
    EXPECT_NE(r.err.find(told), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("channel number is"), std::string::npos) << "the scan ended as usual";
    EXPECT_EQ(ReadFile(out), "kept");
}

TEST(HostileInput, TemplatesOfTheDepthOfAnyRealListStillLoad) {
    TempDir dir;
    // Nesting of kMaxNestingDepth - 2, plus the satellites and sat levels, makes a template
    // exactly kMaxNestingDepth deep. The check expects that to load.
    const auto folder = PortableWithTemplate(dir, DeepTemplate(kMaxNestingDepth - 2));
    const auto out = dir.Path() / "result.xml";
    const Outcome r = RunCli(dir, "-q --sim-exact --format xml-standard --position 19.2E --output " +
                                      out.string(), (folder / "veltra-scan").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(ReadFile(out).find("<transponder"), std::string::npos);
}

// One byte over kMaxInputFileBytes is enough to refuse the template with its path. The output file
// is then never created.
TEST(HostileInput, AnOversizedTemplateIsRefusedWithItsPath) {
    TempDir dir;
    const auto folder = PortableWithTemplate(dir, "");
    const auto templateFile = folder / "Profile" / "satellites.xml";
    SparseFile(templateFile, kMaxInputFileBytes + 1);
    const Outcome r = RunCli(dir, "-q --sim-exact --format xml --output " +
                                      (dir.Path() / "result.xml").string(),
                             (folder / "veltra-scan").string());
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find("Load Config error!\n" + templateFile.string() +
                         ": the file is larger than 32 MB\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "result.xml"));
}

TEST(HostileInput, SimulationFilesTooDeepOrTooLargeAreRefusedByName) {
    TempDir dir;
    const auto deep = dir.Path() / "deep.xml";
    // Nested(kMaxNestingDepth) inside satellites and sat is two levels past the limit.
    std::ofstream(deep) << "<satellites><sat name=\"A\" flags=\"1\" position=\"192\">"
                           "<transponder frequency=\"11362000\" symbol_rate=\"22000000\" "
                           "polarization=\"1\"/>" << Nested(kMaxNestingDepth) << "</sat></satellites>";
    const auto large = dir.Path() / "large.xml";
    SparseFile(large, kMaxInputFileBytes + 1);
    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {{deep, "elements are nested deeper than 64 levels"},
                 {large, "the file is larger than 32 MB"}};
    // A simulation file that is too deep or too large ends the run with exit code 2. Standard
    // error then holds only the file's path and the reason.
    for (const auto& c : cases) {
        const Outcome r = RunCli(dir, "-q --sim-satellites " + c.file.string());
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_EQ(r.err, c.file.string() + ": " + c.reason + "\n");
    }
}

}  // namespace
}  // namespace veltra::test
