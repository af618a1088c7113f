// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "core/AppPaths.h"
#include "export/ExportRig.h"
#include "export/PlatformXmlParse.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

using Env = std::map<std::string, std::string>;

// The per-user folders must be absolute to be taken; a drive makes them so on Windows too.
#ifdef _WIN32
const std::string kRoot = "C:";
#else
const std::string kRoot;
#endif
fs::path Abs(const std::string& path) { return fs::path(kRoot + path); }

// A program folder, an install data folder and a source tree below one temporary folder; the
// environment and the write permission are whatever a case says.
class AppPathsTest : public ::testing::Test {
protected:
    fs::path Root() const { return dir.Path(); }
    fs::path Program() const { return Root() / "bin"; }
    fs::path Installed() const { return Root() / "share" / "veltra-blindscan"; }
    fs::path Source() const { return Root() / "src" / "resources"; }
    static fs::path TemplateIn(const fs::path& base) { return base / "Profile" / "satellites.xml"; }
    fs::path InstalledTemplate() const { return Installed() / "satellites.xml"; }

    AppPaths Resolve(const Env& env, bool writable, bool windows = false) {
        PathSources sources;
        sources.executable = Program() / "veltra-blindscan";
        sources.getEnv = [env](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
        sources.installDataDir = Installed();
        sources.sourceDataDir = Source();
        sources.canWriteIn = [this, writable](const fs::path&) {
            ++probes;
            return writable;
        };
        sources.windows = windows;
        return ResolveAppPaths(sources);
    }

    TempDir dir;
    int probes = 0;  // how often the program folder was tried for writing
    const Env xdg{{"HOME", kRoot + "/home/u"}, {"XDG_CACHE_HOME", kRoot + "/c"},
                  {"XDG_CONFIG_HOME", kRoot + "/f"}, {"XDG_STATE_HOME", kRoot + "/s"}};
};

TEST_F(AppPathsTest, WindowsKeepsEverythingBesideTheProgram) {
    const AppPaths p = Resolve(xdg, false, true);
    EXPECT_EQ(p.programDir, Program());
    EXPECT_EQ(p.templateFile, TemplateIn(Program()));
    EXPECT_EQ(p.tempDir, Program() / "Temp");
    EXPECT_EQ(p.configFile, Program() / "config.ini");
    EXPECT_EQ(p.logFile, "c:\\zuredoz.log");
}

TEST_F(AppPathsTest, PortableFolderKeepsItsFilesBesideTheProgram) {
    WriteFile(TemplateIn(Program()), "<satellites/>");
    const AppPaths p = Resolve(xdg, true);
    EXPECT_EQ(p.templateFile, TemplateIn(Program()));
    EXPECT_EQ(p.tempDir, Program() / "Temp");
    EXPECT_EQ(p.configFile, Program() / "config.ini");
    EXPECT_EQ(p.logFile, Abs("/s/veltra-blindscan/zuredoz.log"));
}

TEST_F(AppPathsTest, ReadOnlyProgramFolderWritesToThePerUserFolders) {
    WriteFile(TemplateIn(Program()), "<satellites/>");
    const AppPaths p = Resolve(xdg, false);
    EXPECT_EQ(p.templateFile, TemplateIn(Program()));  // still read from where it is
    EXPECT_EQ(p.tempDir, Abs("/c/veltra-blindscan/Temp"));
    EXPECT_EQ(p.configFile, Abs("/f/veltra-blindscan/config.ini"));
}

TEST_F(AppPathsTest, InstalledProgramUsesTheDataFolderAndTheHomeFolders) {
    WriteFile(InstalledTemplate(), "<satellites/>");
    WriteFile(TemplateIn(Installed()), "<satellites/>");  // not where a package puts it
    WriteFile(TemplateIn(Source()), "<satellites/>");
    const AppPaths p = Resolve({{"HOME", "/home/u"}, {"XDG_CACHE_HOME", "relative/ignored"}}, true);
    EXPECT_EQ(p.templateFile, InstalledTemplate());
    EXPECT_EQ(p.tempDir, fs::path("/home/u/.cache/veltra-blindscan/Temp"));
    EXPECT_EQ(p.configFile, fs::path("/home/u/.config/veltra-blindscan/config.ini"));
    EXPECT_EQ(p.logFile, fs::path("/home/u/.local/state/veltra-blindscan/zuredoz.log"));
}

TEST_F(AppPathsTest, BuildFolderFindsTheTemplateInTheSourceTree) {
    WriteFile(TemplateIn(Source()), "<satellites/>");
    EXPECT_EQ(Resolve(xdg, true).templateFile, TemplateIn(Source()));
    fs::remove(TemplateIn(Source()));
    EXPECT_EQ(Resolve(xdg, true).templateFile, InstalledTemplate());  // missing: load fails
}

TEST_F(AppPathsTest, ExistingConfigBesideAWritableProgramIsKept) {
    WriteFile(Program() / "config.ini", "");
    EXPECT_EQ(Resolve(xdg, true).configFile, Program() / "config.ini");
    EXPECT_EQ(Resolve(xdg, false).configFile, Abs("/f/veltra-blindscan/config.ini"));
}

// Trying a folder leaves a file there for a moment: a program folder that holds neither a
// template nor settings is never tried, whatever it would allow.
TEST_F(AppPathsTest, OnlyAFolderThatMayKeepTheToolsFilesIsTriedForWriting) {
    fs::create_directories(Program());
    EXPECT_EQ(Resolve(xdg, true).configFile, Abs("/f/veltra-blindscan/config.ini"));
    EXPECT_EQ(probes, 0);
    WriteFile(Program() / "config.ini", "");
    EXPECT_EQ(Resolve(xdg, true).configFile, Program() / "config.ini");
    EXPECT_EQ(probes, 1);
}

TEST_F(AppPathsTest, WriteProbeLeavesNothingBehind) {
    EXPECT_TRUE(CanWriteIn(Root()));
    EXPECT_TRUE(fs::is_empty(Root()));
    EXPECT_FALSE(CanWriteIn(Root() / "missing"));
}

// The template this build installs, or finds in its source tree, is one the export can use.
TEST(DefaultTemplate, IsAnEmptySatellitesDocument) {
    const PathSources sources = DefaultPathSources("/nowhere/veltra-blindscan");
#ifndef _WIN32  // Windows installs nothing elsewhere: the template sits beside the program
    EXPECT_TRUE(sources.installDataDir.is_absolute());
#endif
    const fs::path templ = sources.sourceDataDir / "Profile" / "satellites.xml";
    auto xml = MakePlatformXmlParse();
    ASSERT_TRUE(xml->Load(templ)) << templ;
    const XMLNode root = xml->Find({}, "satellites");
    ASSERT_TRUE(root);
    EXPECT_FALSE(xml->Find(root, "sat"));
}

}  // namespace
}  // namespace veltra::test
