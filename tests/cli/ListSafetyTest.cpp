// SPDX-License-Identifier: MIT
// A satellites list people keep is updated or left alone, never lost: damaged, large, deep,
// updated by two runs at once, or cut by a run that was killed while writing it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "export/FileReplace.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

const fs::path kPublicList = fs::path(VELTRA_TEST_DATA) / "satellites-public.xml";

// A scan of 13.0E from the public list, exported onto `list` as xml-standard.
std::string ScanOnto(const fs::path& list, const char* position = "130") {
    // The same position is given to --sim-position and --position. The scanned satellite is
    // therefore the one the xml-standard export updates in `list`.
    return "-q --sim-satellites " + kPublicList.string() + " --sim-position " + position +
           " --sim-exact --pol V --band LOW --position " + position + " --format xml-standard --output " +
           list.string();
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Replaces only the first occurrence of `what`. If it is absent, the check fails and the text is
// returned unchanged.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

std::size_t LineAt(const std::string& text, std::size_t at) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

TEST(ListSafety, ADamagedListIsRefusedWithTheParsersReasonAndLeftAsItIs) {
    const std::string list = ReadFile(kPublicList);
    const std::string astra = "name=\"19.2E Astra 1N/1P\"";
    // Each damaged case below changes the Astra entry, so the parser's reason is expected to name
    // this line.
    const std::size_t astraLine = LineAt(list, list.find(astra));
    // The line of the last byte is where an error for a missing end tag is reported.
    const std::size_t lastLine = LineAt(list, list.size() - 1);
    struct Case {
        const char* what;
        std::string bytes;
        std::string told;
    };
    // The NUL case builds its string with an explicit length of 18. Without it, the literal would
    // stop at the NUL byte.
    const Case cases[] = {
        {"a bare &", Replaced(list, astra, "name=\"19.2E Astra & co\""),
         "(line " + std::to_string(astraLine) + ": not well-formed (invalid token))"},
        {"cut short", list.substr(0, list.size() * 2 / 3), "(line "},
        {"a repeated attribute", Replaced(list, astra, astra + " flags=\"0\""),
         "(line " + std::to_string(astraLine) + ": duplicate attribute)"},
        {"a NUL byte", Replaced(list, astra, std::string("name=\"19.2E\0Astra\"", 18)),
         "(line " + std::to_string(astraLine) + ": not well-formed (invalid token))"},
        {"a prefixed root", Replaced(Replaced(list, "<satellites>", "<x:satellites xmlns:x=\"urn:x\">"),
                                     "</satellites>", "</x:satellites>"),
         "its root element is <x:satellites>, which receivers do not read as a satellites list"},
        {"no end tag", list.substr(0, list.rfind("</satellites>")),
         "(line " + std::to_string(lastLine) + ": no element found)"},
    };
    // Each damaged list ends with exit code 4 and a message that names the file, the parser's
    // reason, and that the file was left as it is. The refusal comes before the scan, with no
    // channel-number line. The file stays byte for byte as it was, and no overwrite option is
    // offered.
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path mine = dir.Path() / "mine.xml";
        Write(mine, c.bytes);
        const Outcome r = RunCli(dir, ScanOnto(mine));
        EXPECT_EQ(r.exitCode, 4) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find("Save file error!\n" + mine.string() + ": "), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find("; the file was left as it is\n"), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_EQ(r.err.find("Wrote "), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_EQ(r.err.find("channel number"), std::string::npos) << "told before the scan\n" << r.err;
        EXPECT_EQ(ReadFile(mine), c.bytes) << c.what;
        EXPECT_EQ(r.err.find("overwrite"), std::string::npos) << "no option to offer\n" << r.err;
    }
}

// A file that is no XML at all is replaced as before; an XML document of another kind too.
TEST(ListSafety, AFileThatIsNoListIsStillReplaced) {
    // Text that is not XML at all, and XML with another root element, are both overwritten with a
    // new list, and the run succeeds.
    for (const char* bytes : {"my notes & more\n", "<notes><n>1</n></notes>\n"}) {
        TempDir dir;
        const fs::path out = dir.Path() / "out.xml";
        Write(out, bytes);
        const Outcome r = RunCli(dir, ScanOnto(out));
        EXPECT_EQ(r.exitCode, 0) << bytes << r.err;
        EXPECT_NE(r.err.find("Wrote "), std::string::npos) << r.err;
        EXPECT_NE(ReadFile(out).find("<satellites>"), std::string::npos) << bytes;
    }
}

// The public list with `copies` of its satellites ahead of it (moved off 13.0E), so that the
// scanned entry is the last 13.0E one and everything before it is other satellites.
std::string LargeList(int copies) {
    const std::string list = ReadFile(kPublicList);
    // Adding 13 moves past the root tag and its newline.
    const std::size_t open = list.find("<satellites>\n") + 13;
    const std::size_t close = list.rfind("</satellites>");
    std::string filler = list.substr(open, close - open);
    // Each position="130" in the filler, 14 characters long, becomes position="131". The copies
    // therefore never match the scanned entry.
    for (std::size_t at = 0; (at = filler.find("position=\"130\"", at)) != std::string::npos;)
        filler.replace(at, 14, "position=\"131\"");
    // The copies go ahead of the original satellites, so the only 13.0E entry is the original one,
    // after all the copies.
    std::string large = list.substr(0, open);
    for (int i = 0; i < copies; ++i) large += filler;
    return large + list.substr(open);
}

// The bytes before and after the 13.0E entry's transponders.
struct Around {
    std::string before;
    std::string after;
};

Around AroundEntry(const std::string& bytes) {
    // Everything up to and including the '>' of the first sat tag at position 130 counts as
    // before. Everything from its "</sat>" on counts as after.
    const std::size_t open = bytes.find('>', bytes.find("position=\"130\"")) + 1;
    return {bytes.substr(0, open), bytes.substr(bytes.find("</sat>", open))};
}

// A successful update reports "Updated 13.0E", and only the content of the 13.0E entry may differ.
// The strings are compared with EXPECT_TRUE so that a failure prints a short note, not both files.
void ExpectUpdatedInPlace(const fs::path& mine, const std::string& was, const Outcome& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Updated 13.0E in " + mine.string() + ": "), std::string::npos) << r.err.substr(0, 2000);
    const std::string now = ReadFile(mine);
    const Around a = AroundEntry(was);
    const Around b = AroundEntry(now);
    EXPECT_TRUE(a.before == b.before) << "every satellite before the entry, byte for byte";
    EXPECT_TRUE(a.after == b.after) << "every satellite after it";
}

TEST(ListSafety, ALargeListIsUpdatedNotReplaced) {
    TempDir dir;
    const fs::path mine = dir.Path() / "mine.xml";
    // 83 copies take the list past the 32 MB limit applied to templates. The update must still
    // rewrite only the one entry.
    const std::string was = LargeList(83);  // 34.6 MB, 17 472 satellites
    ASSERT_GT(was.size(), 34600000u);  // beyond the 32 MB that templates are held to
    Write(mine, was);
    ExpectUpdatedInPlace(mine, was, RunCli(dir, ScanOnto(mine)));
}

// 200000 levels of nesting are inserted inside the 13.0E entry. The update replaces the entry's
// content, nesting included, and everything around it must be unchanged.
TEST(ListSafety, AnEntryNestedFarDeeperThanAnyListIsUpdated) {
    TempDir dir;
    const fs::path mine = dir.Path() / "mine.xml";
    std::string was = ReadFile(kPublicList);
    const std::size_t open = was.find('>', was.find("position=\"130\"")) + 1;
    constexpr int kDepth = 200000;
    std::string deep;
    for (int i = 0; i < kDepth; ++i) deep += "<x>";
    for (int i = 0; i < kDepth; ++i) deep += "</x>";
    was.insert(open, deep);
    Write(mine, was);
    ExpectUpdatedInPlace(mine, was, RunCli(dir, ScanOnto(mine)));
}

// Beyond the bound the update reads, the list is refused and left; a sparse file costs no disk.
TEST(ListSafety, AListBeyondTheBoundIsRefusedAndLeft) {
    TempDir dir;
    const fs::path mine = dir.Path() / "mine.xml";
    const std::string head = "<?xml version=\"1.0\"?>\n<satellites>\n";
    Write(mine, head);
    // 600 MiB, past the 512 MB limit on updates. resize_file pads with zeros, so only the header
    // is really written.
    const std::uintmax_t size = 600ull * 1024 * 1024;
    fs::resize_file(mine, size);
    const Outcome r = RunCli(dir, ScanOnto(mine));
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find(mine.string() + ": the file is larger than 512 MB, the most the tool updates; "
                                         "the file was left as it is\n"),
              std::string::npos) << r.err;
    // Both the size and the first bytes must be unchanged after the refusal.
    EXPECT_EQ(fs::file_size(mine), size);
    std::ifstream in(mine, std::ios::binary);
    std::string start(head.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, head);
}


// The public list with the transponders of 13.0E and 19.2E taken out: an update that is lost
// leaves its entry empty.
std::string ListWithEmptyEntries() {
    // Removes everything between the opening tag and "</sat>" of both entries. An entry left
    // without transponders after both runs shows that its update was lost.
    std::string list = ReadFile(kPublicList);
    for (const char* position : {"position=\"130\"", "position=\"192\""}) {
        const std::size_t open = list.find('>', list.find(position)) + 1;
        list.erase(open, list.find("</sat>", open) - open);
    }
    return list;
}

bool EntryHasTransponders(const std::string& list, const char* position) {
    const std::size_t open = list.find('>', list.find(position)) + 1;
    return list.substr(open, list.find("</sat>", open) - open).find("<transponder") != std::string::npos;
}

// Both runs started at once, each with its own folders, as two people or two scripts would.
int RunTwoAtOnce(const TempDir& dir, const std::string& first, const std::string& second) {
    // Builds one shell line that starts both runs in the background with &. Each run gets its own
    // run0 or run1 state, cache and config folders. Both share the absent DVB root and append
    // their standard error to err.txt. The shell then waits for both.
    std::string command;
    int index = 0;
    for (const std::string* arguments : {&first, &second}) {
        const fs::path own = dir.Path() / ("run" + std::to_string(index++));
        command += "XDG_STATE_HOME=" + (own / "state").string() + " XDG_CACHE_HOME=" + (own / "cache").string() +
                   " XDG_CONFIG_HOME=" + (own / "config").string() + " VELTRA_DVB_ROOT=" +
                   (dir.Path() / "no-dvb").string() + " " VELTRA_SCAN_PROGRAM " --virtual-time " + *arguments +
                   " 2>>" + (dir.Path() / "err.txt").string() + " & ";
    }
    // The result is the wait status of the shell from std::system.
    return std::system(("sh -c '" + command + "wait'").c_str());
}

TEST(ListSafety, TwoUpdatesOfOneListAtOnceBothLand) {
    // The race is repeated over eight fresh lists. Every pair must land both updates and report
    // both.
    constexpr int kPairs = 8;
    for (int pair = 0; pair < kPairs; ++pair) {
        TempDir dir;
        const fs::path mine = dir.Path() / "mine.xml";
        Write(mine, ListWithEmptyEntries());
        ASSERT_EQ(RunTwoAtOnce(dir, ScanOnto(mine, "130"), ScanOnto(mine, "192")), 0);
        const std::string err = ReadFile(dir.Path() / "err.txt");
        EXPECT_NE(err.find("Updated 13.0E in "), std::string::npos) << err;
        EXPECT_NE(err.find("Updated 19.2E in "), std::string::npos) << err;
        const std::string now = ReadFile(mine);
        EXPECT_TRUE(EntryHasTransponders(now, "position=\"130\"")) << "pair " << pair << ": 13.0E was lost";
        EXPECT_TRUE(EntryHasTransponders(now, "position=\"192\"")) << "pair " << pair << ": 19.2E was lost";
    }
}

// Opens only the target itself, as a folder that takes no new file does, and kills the process
// once part of the new content is in it: what a kill -9 during the write in place leaves.
void OpenThenDieHalfway(std::ofstream& out, const fs::path& path, std::ios::openmode mode) {
    // Acts only on mine.xml and opens the target directly with the given mode. It writes the start
    // of a list and flushes, so those bytes reach the file, then kills its own process with
    // SIGKILL.
    if (path.filename() != "mine.xml") return;
    out.open(path, mode);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites>\n\t<sat name=\"cut";
    out.flush();
    kill(getpid(), SIGKILL);
}

TEST(ListSafety, AListCutByAKilledRunIsPutBackFromItsCopyAndSaidSo) {
    TempDir dir;
    const fs::path mine = dir.Path() / "mine.xml";
    // The backup folder set in the child is the one the later run's message is expected to name.
    // That run's cache is under the test directory's cache folder.
    const fs::path temp = dir.Path() / "cache" / "veltra-blindscan" / "Temp";
    const std::string was = ReadFile(kPublicList);
    Write(mine, was);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetReplaceBackupFolder(temp);
        // The replacement content is never reached: the hook kills the child first, leaving
        // mine.xml holding only the cut start.
        ReplaceFileWith(mine, [](std::ostream& out) { return bool(out << "<satellites/>"); }, OpenThenDieHalfway);
        // Reached only if the hook did not kill the child, which the WIFSIGNALED check then
        // reports as a failure.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run was to be killed during its write";
    ASSERT_EQ(ReadFile(mine).find("<satellites/>"), std::string::npos);
    ASSERT_NE(ReadFile(mine), was) << "the kill leaves the list cut";

    // The next run finds the cut list, puts back the previous content from the copy in the backup
    // folder and says so. It then updates the restored list in place, compared against the
    // original bytes.
    const Outcome r = RunCli(dir, ScanOnto(mine));
    EXPECT_NE(r.err.find(mine.string() + " was cut short by a run that was stopped while writing it; its "
                                         "previous content was put back from " + temp.string() + "/mine.xml."),
              std::string::npos) << r.err;
    ExpectUpdatedInPlace(mine, was, r);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp)) {
        if (entry.path().extension() == ".bak") left.push_back(entry.path().filename().string());
    }
    // The streamed name is read only when the check fails, that is, when at least one .bak file is
    // left.
    EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
}  // namespace veltra::test
