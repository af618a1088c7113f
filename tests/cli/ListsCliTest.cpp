// SPDX-License-Identifier: MIT
// What people are handed after a scan, through veltra-scan as they run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "cli/CliRun.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

// The list is read from the directory that the build passes in as VELTRA_TEST_DATA; the tests
// below expect it to hold 208 satellites, one of them at position 130.
const fs::path kPublicList = fs::path(VELTRA_TEST_DATA) / "satellites-public.xml";

// Where the 13.0E entry's transponders begin and end in a list's bytes.
struct Span {
    // Offset of the first byte after the opening tag's '>', so the entry's own attributes count as
    // part of the prefix that is compared.
    std::size_t open;
    // Offset of the entry's "</sat>", so the closing tag counts as part of the suffix that is
    // compared.
    std::size_t close;
};

// Expects the list to hold a sat whose position attribute is "130", and uses the first such match;
// the close is searched from the open, so it finds this entry's own end tag.
Span EntryOf13E(const std::string& bytes) {
    const std::size_t sat = bytes.find("position=\"130\"");
    const std::size_t open = bytes.find('>', sat) + 1;
    return {open, bytes.find("</sat>", open)};
}

TEST(ListsCommandLine, XmlStandardOntoACommunityListUpdatesOnlyTheScannedEntry) {
    TempDir dir;
    const fs::path mine = dir.Path() / "mine.xml";
    fs::copy_file(kPublicList, mine);
    const std::string before = ReadFile(mine);
    // The simulated dish shows the same public list that mine.xml was copied from, so an exact
    // scan of all four quadrants should find the entry unchanged; writing to an existing file
    // updates it rather than replacing it.
    const Outcome r = RunCli(dir, "--sim-satellites " + kPublicList.string() +
                                      " --sim-position 130 --sim-exact --pol ALL --band ALL"
                                      " --position 13.0E --format xml-standard --output " + mine.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The 207 kept entries plus the scanned one make up the list's 208 satellites.
    EXPECT_NE(r.err.find("Updated 13.0E in " + mine.string() +
                         ": 73 transponders (0 new, 0 gone, 0 changed); 207 other satellites kept\n"),
              std::string::npos) << r.err;
    const std::string after = ReadFile(mine);
    const Span was = EntryOf13E(before);
    // Each file gets its own span, because the entry may be written back with a different length
    // while everything around it stays the same.
    const Span now = EntryOf13E(after);
    EXPECT_EQ(after.substr(0, now.open), before.substr(0, was.open));  // every other satellite,
    EXPECT_EQ(after.substr(now.close), before.substr(was.close));      // byte for byte
    // The entry reads back as the carriers the scan printed.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(mine.c_str()));
    std::set<std::string> entry;
    // Transponders are matched by their position attribute, so neighbouring satellites cannot leak
    // into the set; frequency is in kHz, and dividing by 1000 gives the MHz that the rows print.
    for (const auto& t : document.select_nodes("/satellites/sat[@position='130']/transponder")) {
        // A polarization of 1 counts as V and any other value counts as H, the same letters the
        // printed rows use.
        const int pol = t.node().attribute("polarization").as_int();
        entry.insert(std::to_string(t.node().attribute("frequency").as_llong() / 1000) + " " +
                     (pol == 1 ? "V" : "H"));
    }
    std::set<std::string> printed;
    std::istringstream rows(r.out);
    // Each row's first three whitespace-separated fields are frequency, symbol rate and
    // polarisation, and getline discards the rest of the line; for example "11144  27500  V …"
    // becomes "11144 V". The loop stops at the first row it cannot read.
    for (std::string frequency, rate, pol, rest; rows >> frequency >> rate >> pol && std::getline(rows, rest);)
        printed.insert(frequency + " " + pol);
    // Comparing sets ignores order, so the size check guards against duplicate rows collapsing
    // into one.
    EXPECT_EQ(entry.size(), 73u);
    EXPECT_EQ(entry, printed);
}

// The transponder lines of the 13.0E entry that a V low-band pass (10700 to 11900 MHz) does not
// look at: every H line and the V lines above its reach, in their order.
std::vector<std::string> LinesBeyondVLow(const std::string& bytes) {
    const Span entry = EntryOf13E(bytes);
    std::vector<std::string> lines;
    std::istringstream text(bytes.substr(entry.open, entry.close - entry.open));
    for (std::string line; std::getline(text, line);) {
        const std::size_t at = line.find("frequency=\"");
        if (at == std::string::npos) continue;
        // The 11 skips past frequency=" itself, and stoll stops at the closing quote, so the value
        // read is in kHz.
        const long long khz = std::stoll(line.substr(at + 11));
        // polarization="0" marks an H line; 11900000 kHz is 11900 MHz, the top of the V low-band
        // pass.
        if (line.find("polarization=\"0\"") != std::string::npos || khz >= 11900000) lines.push_back(line);
    }
    return lines;
}

// A scan of one quadrant, measured as a tuner measures, changes nothing it did not sweep: the H
// transponders and the high-band V ones stay byte for byte, as does every other satellite.
TEST(ListsCommandLine, AOneQuadrantScanKeepsWhatItDidNotSweep) {
    TempDir dir;
    const fs::path mine = dir.Path() / "mine.xml";
    fs::copy_file(kPublicList, mine);
    const std::string before = ReadFile(mine);
    // Without --sim-exact the carriers are measured as a tuner would measure them, so the swept
    // lines may differ from the list; only the unswept lines are compared byte for byte.
    const Outcome r = RunCli(dir, "--sim-satellites " + kPublicList.string() +
                                      " --sim-position 130 --pol V --band LOW --position 130"
                                      " --format xml-standard --output " + mine.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Nothing that the sweep covered may be dropped, even though its values may have changed.
    EXPECT_NE(r.err.find(", 0 gone, "), std::string::npos) << r.err;
    const std::string after = ReadFile(mine);
    const Span was = EntryOf13E(before);
    const Span now = EntryOf13E(after);
    EXPECT_EQ(after.substr(0, now.open), before.substr(0, was.open));
    EXPECT_EQ(after.substr(now.close), before.substr(was.close));
    const std::vector<std::string> kept = LinesBeyondVLow(before);
    EXPECT_EQ(kept.size(), 52u);  // 34 H, 18 V above 11900 MHz
    EXPECT_EQ(LinesBeyondVLow(after), kept);
}

// 11144 MHz on both polarisations: two carriers, two rows, two transponders.
TEST(ListsCommandLine, BothPolarisationsOfOneFrequencyAreListedAndExported) {
    TempDir dir;
    // One frequency on both polarisations, with different symbol rates, so the two rows and the
    // two transponders can be told apart.
    std::ofstream(dir.Path() / "sats.xml")
        << "<satellites><sat name=\"S\" flags=\"1\" position=\"130\">"
           "<transponder frequency=\"11144000\" symbol_rate=\"27500000\" polarization=\"1\" fec_inner=\"3\"/>"
           "<transponder frequency=\"11144000\" symbol_rate=\"22000000\" polarization=\"0\" fec_inner=\"3\"/>"
           "</sat></satellites>";
    const fs::path out = dir.Path() / "out.xml";
    const Outcome r = RunCli(dir, "--sim-satellites " + (dir.Path() / "sats.xml").string() +
                                      " --sim-exact --pol ALL --format xml-standard --position 13.0E --output " +
                                      out.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The row prints the symbol rate in thousands: 27500000 becomes 27500.
    EXPECT_NE(r.out.find("11144  27500  V"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("11144  22000  H"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Wrote 2 transponders to " + out.string() + " (xml-standard)\n"), std::string::npos)
        << r.err;
}

TEST(ListsCommandLine, EachFormatSaysWhatItWrote) {
    for (const char* format : {"ini", "xml", "ini-standard", "xml-standard"}) {
        TempDir dir;
        const fs::path out = dir.Path() / "list";
        // Without --sim-satellites the run uses whatever the simulator offers by default, so the
        // expected count is taken from the run's own output.
        const Outcome r = RunCli(dir, std::string("-q --sim-exact --position 13.0E --format ") + format +
                                          " --output " + out.string());
        ASSERT_EQ(r.exitCode, 0) << format << "\n" << r.err;
        // 18 is the length of "channel number is "; "channel number is 73\n" gives "73", which the
        // Wrote line must then repeat.
        const std::string count = r.err.substr(r.err.find("channel number is ") + 18);
        EXPECT_NE(r.err.find("Wrote " + count.substr(0, count.find('\n')) + " transponders to " + out.string() +
                             " (" + format + ")\n"),
                  std::string::npos) << format << "\n" << r.err;
    }
}

// The default name says 105W and the default position is 1050: the standard formats write West.
TEST(ListsCommandLine, TheDefaultsPutTheSatelliteAt105West) {
    struct Case {
        const char* format;
        const char* inFile;
    };
    // xml-standard writes West as a negative position, and ini-standard writes 2550, which is 3600
    // minus 1050; the tool's own ini and xml formats keep 1050 unchanged.
    const Case cases[] = {
        {"xml-standard", "position=\"-1050\""},
        {"ini-standard", "[SATTYPE]\r\n1=2550\r\n"},
        {"ini", "[SATTYPE]\r\n1=1050\r\n"},  // the tool's own formats as they always were
        {"xml", "position=\"1050\""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path out = dir.Path() / "list";
        // Neither --position nor --sat-name is given, so the defaults decide what is written.
        const Outcome r = RunCli(dir, std::string("-q --sim-exact --format ") + c.format + " --output " + out.string());
        ASSERT_EQ(r.exitCode, 0) << c.format << "\n" << r.err;
        EXPECT_NE(ReadFile(out).find(c.inFile), std::string::npos) << c.format;
    }
}

TEST(ListsCommandLine, AControlCharacterInTheNameIsRefusedByEveryXmlWriter) {
    for (const char* format : {"xml", "xml-standard"}) {
        TempDir dir;
        const fs::path out = dir.Path() / "list.xml";
        // When a shell expands it, the printf command substitution places the byte 001 inside the
        // satellite name.
        const Outcome r = RunCli(dir, std::string("-q --sim-exact --sat-name \"$(printf 'bad\\001name')\" --format ") +
                                          format + " --position 13.0E --output " + out.string());
        // 4 is the same exit code that the unwritable --output and --map cases below expect.
        EXPECT_EQ(r.exitCode, 4) << format << "\n" << r.err;
        EXPECT_NE(r.err.find("XML cannot hold a character of the Satellite Name: nothing was written.\n"),
                  std::string::npos) << format << "\n" << r.err;
        // The refusal must come before any file is created, not after a partial write.
        EXPECT_FALSE(fs::exists(out)) << format;
    }
}

// Runs veltra-scan on the real clock; `timeout` ends a run that hangs, which fails the test.
Outcome RunCliInRealTime(const TempDir& dir, const std::string& arguments) {
    const auto& d = dir.Path();
    // The XDG directories point into the temporary directory so the run reads and writes no state
    // outside it; if timeout has to stop the program, the exit status is not 2 and the test fails.
    const std::string command = "XDG_STATE_HOME=" + (d / "state").string() + " XDG_CACHE_HOME=" +
                                (d / "cache").string() + " XDG_CONFIG_HOME=" + (d / "config").string() +
                                " timeout 60 " VELTRA_SCAN_PROGRAM " " + arguments + " >" +
                                (d / "out.txt").string() + " 2>" + (d / "err.txt").string();
    const int status = std::system(command.c_str());
    // A run that did not exit normally, for example one ended by a signal, reports -1 and so fails
    // every exit-code check.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(d / "out.txt"), ReadFile(d / "err.txt")};
}

TEST(ListsCommandLine, EveryRefusalAtStartEndsTheRunInRealTime) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Each of these arguments must be refused with exit code 2 before any scan starts.
    const Case cases[] = {
        {"--lower 12000 --upper 11000", "Error:the freqUpper less than the freqLower\n"},
        {"--lower 1000 --upper 1500", "Sorry the frequency is invalid"},
        {"--lower 11000 --upper 11000", "Error:the freqUpper equals the freqLower, so there is nothing to scan\n"},
        {"--band all --switch 5", "With the switch at 5 MHz no band half sweeps"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Outcome r = RunCliInRealTime(dir, c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    }
}

TEST(ListsCommandLine, FilesThatCannotBeWrittenAreRefusedBeforeTheScan) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    };
    // An unusable --config path gives exit code 2, while an unusable --output or --map path gives
    // 4.
    const Case cases[] = {
        {"--output /no/such/dir/x.ini", 4, "Create file error!\n/no/such/dir/x.ini: No such file or directory\n"},
        {"--config /no/such/dir/c.ini", 2,
         "The settings cannot be saved to /no/such/dir/c.ini: No such file or directory\n"},
        {"--map /no/such/dir/m.svg", 4,
         "Cannot write the map to \"/no/such/dir/m.svg\".\n/no/such/dir/m.svg: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Outcome r = RunCli(dir, c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
        // Without "channel number" on standard error, the refusal came before the scan could
        // report a count.
        EXPECT_EQ(r.err.find("channel number"), std::string::npos) << "no scan ran\n" << r.err;
    }
}

TEST(ListsCommandLine, SettingsFilesAreJudgedAndNamed) {
    TempDir dir;
    const fs::path garbage = dir.Path() / "garbage.ini";
    // Giving the length explicitly keeps the embedded null bytes; 17 also takes in the literal's
    // own terminating null. Splitting the literal stops the hex escape from swallowing the letters
    // after it.
    const std::string bytes("\x7f" "ELF\x02\x01\x01\0\0\0binary", 17);
    std::ofstream(garbage, std::ios::binary) << bytes;
    Outcome r = RunCli(dir, "-q --config " + garbage.string());
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(garbage.string() + " is no settings file: it was neither read nor changed.\n"),
              std::string::npos) << r.err;
    // A file that is refused must not be touched.
    EXPECT_EQ(ReadFile(garbage), bytes);

    const fs::path bad = dir.Path() / "bad.ini";
    // Freqlower=9000 is below the 10700 MHz floor that a universal LNB with LOF 9750/10600 allows.
    std::ofstream(bad) << "[Config]\nFreqlower=9000\nLNBType=0\nLOF1=9750\nLOF2=10600\n";
    r = RunCli(dir, "-q --config " + bad.string());
    EXPECT_NE(r.err.find("This Freqlow value is not within the scope\n"
                         "Allowed: 10700 to 12750 MHz for a universal LNB with LOF 9750/10600 MHz.\n"
                         "(settings read from " + bad.string() + ")\n"),
              std::string::npos) << r.err;

    // Opening the ofstream truncates bad.ini, so only these four lines are read; zero oscillators
    // must be refused, and the message must name the file.
    std::ofstream(bad) << "[Config]\nFreqlower=10700\nLNBType=0\nLOF1=0\nLOF2=0\n";
    r = RunCli(dir, "-q --config " + bad.string());
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("(settings read from " + bad.string() + ")\n"), std::string::npos) << r.err;

    const fs::path partial = dir.Path() / "partial.ini";  // written by hand: the rest is default
    std::ofstream(partial) << "[Config]\nFreqlower=11000\n";
    r = RunCli(dir, "-q --sim-exact --config " + partial.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A file that holds only some keys is read with defaults for the rest and left byte for byte
    // as it was.
    EXPECT_EQ(ReadFile(partial), "[Config]\nFreqlower=11000\n");  // no default is added unasked
}

TEST(ListsCommandLine, SimulatedDishOptionsSayWhatTheyDo) {
    TempDir dir;
    Outcome r = RunCli(dir, "-q --sim-position 130");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("--sim-position requires --sim-satellites"), std::string::npos) << r.err;
    // With no --sim-position, the C-band run simulates the first satellite in the list and says
    // so.
    r = RunCli(dir, "-q --sim-exact --sim-satellites " + kPublicList.string() + " --lower 3400 --upper 4200 --lnb c-band");
    EXPECT_NE(r.err.find("Simulating 177.0W C-band NSS 9 at 177.1W, the first of 208 satellites in " +
                         kPublicList.string() + " (--sim-position chooses another).\n"),
              std::string::npos) << r.err;
}

TEST(ListsCommandLine, MessagesSayWhatWasWrongAndWhatIsAllowed) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--lof1 0", "--lof1 0: the first oscillator must lie between 3001 and 21999 MHz.\n"},
        {"--band all --switch 5", "With the switch at 5 MHz no band half sweeps 10700 to 11550 MHz: the "
                                  "switch frequency must lie above 10700 and below 12750 MHz.\n"},
        {"--device -1", "a device index is 0 or more (see --list-devices)"},
        {"--upper 13000", "This Frequp value is not within the scope111\n"
                          "Allowed: 10700 to 12750 MHz for a universal LNB with LOF 9750/10600 MHz.\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Outcome r = RunCli(dir, std::string("-q ") + c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
        // Each refusal must be a short message: standard error stays under 400 bytes.
        EXPECT_LT(r.err.size(), 400u) << c.arguments << "\n" << r.err;
    }
}

}  // namespace
}  // namespace veltra::test
