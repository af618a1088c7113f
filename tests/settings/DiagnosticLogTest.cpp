// SPDX-License-Identifier: MIT
#include "settings/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/VirtualClock.h"
#include "support/TempDir.h"

namespace veltra {
namespace {

using test::TempDir;
using test::ReadFile;

// Each test gets its own temporary folder, a virtual clock at tick 123456 and a civil time the log
// asks for through the lambda. Members start in declaration order, so m_dir, m_clock, m_now and
// m_path all exist before m_log is built from them.
class DiagnosticLogTest : public ::testing::Test {
protected:
    TempDir m_dir;
    VirtualClock m_clock{123456};
    CivilTime m_now{2026, 12, 8, 3, 12, 26};
    std::filesystem::path m_path = m_dir.Path() / "zuredoz.log";
    // The lambda reads m_now at every write, so a test that assigns m_now changes the date only on
    // lines written after that.
    DiagnosticLog m_log{m_path, m_clock, [this] { return m_now; }};
};

TEST_F(DiagnosticLogTest, AppendsOneCrLfLinePerCallAfterWhatTheFileHeld) {
    { std::ofstream(m_path, std::ios::binary) << "earlier run\r\n"; }
    m_log.LogPrintf(">> DeviceGetList");
    m_clock.AdvanceBy(86'400'000 + 1500);  // a day and a half second later
    m_now = {2026, 12, 9, 3, 12, 27};
    // The '%' inside the argument is copied as text and not read as a format directive.
    m_log.LogPrintf("BDA Device Name: [%s]      (Tuner Type:%d)", "Veltra 100% Tuner", 1);

    // The tick is right-aligned in eight places: 123456 prints as "  123456", and 123456 +
    // 86,401,500 = 86524956 fills all eight.
    EXPECT_EQ(ReadFile(m_path),
              "earlier run\r\n"
              "[12/08/26 03:12:26 :   123456] >> DeviceGetList\r\n"
              "[12/09/26 03:12:27 : 86524956] BDA Device Name: [Veltra 100% Tuner]      "
              "(Tuner Type:1)\r\n");
}

TEST_F(DiagnosticLogTest, AFullLogBecomesTheOneOlderGenerationAndANewOneBegins) {
    // The file starts one byte short of kMaxBytes. The first write still goes into it, even though
    // that carries it past the limit; only the next write finds it full and rotates it.
    const std::string full(DiagnosticLog::kMaxBytes, 'x');
    auto older = m_path;
    older += ".1";
    { std::ofstream(older, std::ios::binary) << "oldest run\r\n"; }
    { std::ofstream(m_path, std::ios::binary) << full.substr(1); }
    m_log.Write("last line that fits");
    EXPECT_EQ(ReadFile(older), "oldest run\r\n");
    m_log.Write("first line of the new log");
    // Only the first kMaxBytes - 1 bytes are compared, because the line written before the
    // rotation follows them.
    EXPECT_EQ(ReadFile(older).substr(0, full.size() - 1), full.substr(1));
    // The earlier ".1" content is gone, so only one older generation is kept.
    EXPECT_EQ(ReadFile(m_path), "[12/08/26 03:12:26 :   123456] first line of the new log\r\n");
}

TEST_F(DiagnosticLogTest, TickZeroPrintsBlanksAndAMessageLineEndGivesAnEmptyLine) {
    // At tick 0 the tick field is printed as blanks. The message's own "\n" becomes a CRLF, and
    // the line's CRLF follows it, which leaves an empty line.
    VirtualClock atBoot{0};
    DiagnosticLog log(m_path, atBoot, [] { return CivilTime{2027, 1, 2, 23, 5, 9}; });
    log.LogPrintf("FAIL: Cannot Enumerate Upstream Filter's Pins\n");
    EXPECT_EQ(ReadFile(m_path),
              "[01/02/27 23:05:09 :         ] FAIL: Cannot Enumerate Upstream Filter's Pins\r\n\r\n");
}

TEST_F(DiagnosticLogTest, LongLineIsCutButKeepsItsLineEnd) {
    m_log.Write(std::string(300, 'x'));
    m_log.Write("next");
    const std::string text = ReadFile(m_path);
    const std::size_t firstEnd = text.find("\r\n");
    ASSERT_NE(firstEnd, std::string::npos);
    // The 31-byte prefix plus 300 x's is too long, so the text before the first CRLF is cut to
    // exactly kMaxLineChars bytes.
    EXPECT_EQ(firstEnd, DiagnosticLog::kMaxLineChars);
    EXPECT_EQ(text.substr(firstEnd + 2, 1), "[");
    EXPECT_EQ(text.substr(text.size() - 6), "next\r\n");
}

TEST_F(DiagnosticLogTest, CutNeverSplitsAUtf8Character) {
    // The prefix takes 31 bytes, so the two bytes of the accented letter straddle the limit.
    m_log.Write(std::string(222, 'a') + "\xC3\xA9" + "tail");
    // The whole two-byte letter and the "tail" after it are dropped, rather than leaving a lone
    // lead byte.
    EXPECT_EQ(ReadFile(m_path), "[12/08/26 03:12:26 :   123456] " + std::string(222, 'a') + "\r\n");
}

TEST_F(DiagnosticLogTest, UnopenableFileDropsTheLineAndCarriesOn) {
    // A regular file stands where the log's folder should be, so the log's path can be neither
    // created nor opened.
    const auto blocker = m_dir.Path() / "not-a-folder";
    { std::ofstream(blocker) << "file"; }
    DiagnosticLog log(blocker / "zuredoz.log", m_clock, [this] { return m_now; });
    log.LogPrintf("dropped %d", 1);
    // Here the log path names an existing folder, so opening it as a file fails.
    DiagnosticLog onFolder(m_dir.Path(), m_clock, [this] { return m_now; });
    onFolder.LogPrintf("dropped too");
    // Both calls returned without throwing, and neither left a file behind.
    EXPECT_FALSE(std::filesystem::exists(blocker / "zuredoz.log"));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.Path()));
}

TEST_F(DiagnosticLogTest, CreatesTheStateFolderOnFirstUse) {
    // Two folder levels are missing, and the log creates them before its first write.
    const auto path = m_dir.Path() / "state" / "veltra-blindscan" / "zuredoz.log";
    DiagnosticLog log(path, m_clock, [this] { return m_now; });
    log.LogPrintf("first");
    EXPECT_EQ(ReadFile(path), "[12/08/26 03:12:26 :   123456] first\r\n");
}

// Builds the log's date layout MM/DD/YY HH:MM:SS, 17 characters, from a civil time.
std::string DateTimeText(const CivilTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", t.month, t.day, t.year % 100,
                  t.hour, t.minute, t.second);
    return text;
}

// A run in virtual time writes into the user's real log: its lines carry the real date and
// time, and only the tick follows the virtual clock.
TEST(DiagnosticLog, VirtualTimeMovesTheTickButNeverTheDate) {
    TempDir dir;
    VirtualClock clock{1000};
    // No time function is passed in, so the log takes the real local time.
    DiagnosticLog log(dir.Path() / "zuredoz.log", clock);
    // Three days are 259,200,000 ms, and with the start at 1000 the tick becomes 259201000.
    clock.AdvanceBy(3LL * 86'400'000);
    // Reading the time before and after the write brackets it; if the second changes in between,
    // either value is accepted.
    const std::string before = DateTimeText(LocalTimeNow());
    log.Write("x");
    const std::string after = DateTimeText(LocalTimeNow());
    const std::string line = ReadFile(dir.Path() / "zuredoz.log");
    ASSERT_GE(line.size(), 18u);
    // Skips the opening '[' and takes the 17 date and time characters.
    const std::string written = line.substr(1, 17);
    EXPECT_TRUE(written == before || written == after) << line << " at " << before;
    EXPECT_EQ(line.substr(18), " : 259201000] x\r\n");
}

}  // namespace
}  // namespace veltra
