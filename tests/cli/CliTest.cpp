// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <streambuf>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/CliRun.h"
#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {

// Two satellites; the scan looks at the one at 19.2E: three carriers in range, one outside.
constexpr const char* kSatellites = R"(<?xml version="1.0"?>
<satellites>
  <sat name="Other" flags="1" position="130">
    <transponder frequency="11000000" symbol_rate="27500000" polarization="1" fec_inner="3" system="0" modulation="1"/>
  </sat>
  <sat name="Mine" flags="1" position="192">
    <transponder frequency="10744000" symbol_rate="22000000" polarization="0" fec_inner="4" system="0" modulation="1"/>
    <transponder frequency="11362000" symbol_rate="22000000" polarization="1" fec_inner="2" system="1" modulation="2"/>
    <transponder frequency="12188000" symbol_rate="27500000" polarization="0" fec_inner="3" system="1" modulation="2"/>
    <transponder frequency="12700000" symbol_rate="30000000" polarization="1" fec_inner="3" system="0" modulation="1"/>
  </sat>
</satellites>
)";

// The sim is pointed at position 192, so only the satellite named Mine is scanned. Of its four
// carriers, 12700000 lies above the 12600 MHz upper bound, which leaves the three asserted below.
TEST(CommandLine, ScansBothPolarisationsAndBandsAndWritesTheSatellitesDocument) {
    TempDir dir;
    std::ofstream(dir.Path() / "sats.xml") << kSatellites;
    const auto out = dir.Path() / "result.xml";
    const Outcome r = RunCli(dir, "--sim-satellites " + (dir.Path() / "sats.xml").string() +
                                      " --sim-position 192 --sim-exact --lower 10700 --upper 12600"
                                      " --pol all --band ALL --format xml --output " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The file's polarization 0 is horizontal; the tool writes its own pass index (0 = V).
    EXPECT_NE(r.out.find("10744  22000  H  DVBS1-QPSK ,FEC 5/6"), std::string::npos) << r.out;
    // The expected lines pair fec_inner 4, 2 and 3 with 5/6, 2/3 and 3/4. They also pair system 1
    // and modulation 2 with DVBS2-8PSK.
    EXPECT_NE(r.out.find("11362  22000  V  DVBS2-8PSK ,FEC 2/3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("12188  27500  H  DVBS2-8PSK ,FEC 3/4"), std::string::npos) << r.out;
    // The three carriers found are reported on the error stream as the channel count.
    EXPECT_NE(r.err.find("channel number is 3"), std::string::npos) << r.err;
    // RunCli sends both streams to files, so progress text must carry neither a carriage return
    // nor an escape character.
    EXPECT_EQ(r.err.find_first_of("\r\033"), std::string::npos) << "no terminal controls in a file";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(out.c_str()));
    std::vector<std::string> carriers;
    // Collects frequency, symbol rate and written polarization of every transponder in document
    // order.
    for (const auto& t : document.select_nodes("/satellites/sat/transponder")) {
        carriers.push_back(std::string(t.node().attribute("frequency").value()) + "/" +
                           t.node().attribute("symbol_rate").value() + "/" +
                           t.node().attribute("polarization").value());
    }
    // In pass order: low band V, low band H, high band V (none), high band H.
    EXPECT_EQ(carriers, (std::vector<std::string>{"11362000/22000000/0", "10744000/22000000/1",
                                                  "12188000/27500000/1"}));
}

TEST(CommandLine, ReportsEachKindOfFailureByItsExitCode) {
    // Each case holds the arguments, the expected exit code and a text that must occur in standard
    // error.
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    };
    // Exit code 2 marks refused arguments, 3 a tuner or device failure, and 4 an output file that
    // cannot be created. Index 7 lies past the simulated devices, which are listed as 0 and 1
    // further down.
    const Case cases[] = {
        {"--lower 9000 --output x.ini", 2, "This Freqlow value is not within the scope\n"},
        {"--pol X", 2, "--pol"},
        {"--sim-fail-poll 2 -q", 3, "Get KSPROPERTY_BDA_BLIND_SCAN error\n"},
        {"--device 7", 3, "This card is not support Blindscan!\n"},
        {"-q --output /nonexistent-folder/x.ini", 4, "Create file error!\n"},
        {"--format xml-standard --position 19.2X --output x.xml", 2,
         "The position \"19.2X\" is no orbital position."},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps one case's files and settings from reaching the next.
        TempDir dir;
        const Outcome r = RunCli(dir, c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.err;
        // Only a substring is required, since the error stream may hold more than the message.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    }
}

TEST(CommandLine, RejectedInputWritesNothing) {
    TempDir dir;
    const auto config = dir.Path() / "config.ini";
    // The settings hold a valid range; the typed upper bound of 13000 is then refused with exit 2.
    std::ofstream(config) << "[Config]\nFreqlower=11000\nFrequpper=12000\n";
    const Outcome r = RunCli(dir, "--config " + config.string() + " --upper 13000 --output " +
                                      (dir.Path() / "x.ini").string());
    EXPECT_EQ(r.exitCode, 2);
    // A refused run neither creates the output file nor rewrites the settings file it read.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.ini"));
    EXPECT_EQ(ReadFile(config), "[Config]\nFreqlower=11000\nFrequpper=12000\n");
}

// A community list as people install it for the template: several satellites of its own.
constexpr const char* kCommunityList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- community list -->\n"
    "<satellites>\n"
    "\t<sat name=\"19.2E Astra\" flags=\"1\" position=\"192\">\n"
    "\t\t<transponder frequency=\"10714000\" symbol_rate=\"22000000\" polarization=\"0\" fec_inner=\"5\"/>\n"
    "\t</sat>\n"
    "\t<sat name=\"28.2E Astra\" flags=\"1\" position=\"282\">\n"
    "\t\t<transponder frequency=\"10729000\" symbol_rate=\"22000000\" polarization=\"1\" fec_inner=\"5\"/>\n"
    "\t</sat>\n"
    "</satellites>\n";

// The name and the number of transponders of each sat of a written document.
std::vector<std::pair<std::string, std::size_t>> SatSizes(const std::filesystem::path& file) {
    // An unreadable or missing file yields an empty list, so callers' size assertions fail instead
    // of indexing past the end.
    pugi::xml_document document;
    std::vector<std::pair<std::string, std::size_t>> sats;
    if (!document.load_file(file.c_str())) return sats;
    for (const auto& sat : document.child("satellites").children("sat")) {
        const auto transponders = sat.children("transponder");
        // Counts the transponder children by walking the child range from begin to end.
        sats.emplace_back(sat.attribute("name").value(),
                          static_cast<std::size_t>(std::distance(transponders.begin(), transponders.end())));
    }
    return sats;
}

// A portable folder: the program beside Profile/satellites.xml, a full community list.
std::filesystem::path PortableFolder(const TempDir& dir) {
    // Gives the program a Profile/satellites.xml beside it. copy_file throws when the target
    // exists, so each call needs a new TempDir.
    const auto folder = dir.Path() / "portable";
    std::filesystem::create_directories(folder / "Profile");
    std::ofstream(folder / "Profile" / "satellites.xml") << kCommunityList;
    std::filesystem::copy_file(VELTRA_SCAN_PROGRAM, folder / "veltra-scan");
    return folder;
}

TEST(CommandLine, AFourPassScanInAPortableFolderGathersInOneNewSatAfterTheCommunityList) {
    TempDir dir;
    const auto folder = PortableFolder(dir);
    const auto out = dir.Path() / "result.xml";
    // Runs the copied program, so the community list beside it is the template the new sat is
    // added to.
    const Outcome r = RunCli(dir, "-q --sim-exact --pol ALL --band ALL --sat-name Mine --format xml"
                                  " --output " + out.string(), (folder / "veltra-scan").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto sats = SatSizes(out);
    // The two community satellites come first, then the one new sat named Mine.
    ASSERT_EQ(sats.size(), 3u);
    EXPECT_EQ(sats[0], (std::pair<std::string, std::size_t>{"19.2E Astra", 1}));
    EXPECT_EQ(sats[1], (std::pair<std::string, std::size_t>{"28.2E Astra", 1}));
    EXPECT_EQ(sats[2].first, "Mine");
    // The channel count printed on standard error must equal the transponders written into Mine.
    const std::string count = "channel number is " + std::to_string(sats[2].second) + "\n";
    EXPECT_NE(r.err.find(count), std::string::npos) << r.err;
    // The template's own satellites are written back as they stood.
    const std::string list = kCommunityList;
    // Everything from the opening satellites tag up to the closing one, tabs included, must appear
    // unchanged in the output.
    const std::string own = list.substr(list.find("<satellites>"), list.find("</satellites>") - list.find("<satellites>"));
    EXPECT_NE(ReadFile(out).find(own), std::string::npos);
}

// Raises the interrupt count when the first carrier reaches standard output: a Ctrl-C while
// the first pass runs.
class CtrlCAtFirstCarrier : public std::streambuf {
public:
    explicit CtrlCAtFirstCarrier(std::atomic<int>& interrupts) : m_interrupts(interrupts) {}

protected:
    // With no buffer set, every character written reaches overflow. The first newline, ending the
    // first carrier line, sets the counter to 1 just once. Returning c rather than EOF keeps the
    // stream good, while the text itself is dropped.
    int overflow(int c) override {
        if (c == '\n' && m_interrupts == 0) m_interrupts = 1;
        return c;
    }

private:
    std::atomic<int>& m_interrupts;
};

// Runs the session in-process rather than through RunCli, so the interrupt counter can be shared
// with the stream that trips it.
TEST(CommandLine, CtrlCInTheFirstPassOfAllPolarisationsStillExportsTheXmlAndTheMap) {
    TempDir dir;
    const auto folder = PortableFolder(dir);
    const auto out = dir.Path() / "result.xml";
    const auto map = dir.Path() / "map.svg";
    // --virtual-time comes first, as RunCli passes it, so this run matches the command-line runs.
    const auto parsed = cli::ParseCommandLine({"--virtual-time", "--sim-exact", "--pol", "ALL",
                                               "--sat-name", "Mine", "--format", "xml",
                                               "--output", out.string(), "--map", map.string()});
    ASSERT_TRUE(parsed.options);
    std::atomic<int> interrupts{0};
    CtrlCAtFirstCarrier stdoutBuffer(interrupts);
    std::ostream stdoutStream(&stdoutBuffer);
    std::ostringstream err;
    // The program path is the copy in the portable folder, where its Profile list lies.
    cli::CliSession session(*parsed.options, {stdoutStream, err, false, {}}, folder / "veltra-scan",
                            interrupts);
    // The interrupt ends the run with the interrupted exit code, yet the exports below are still
    // written.
    EXPECT_EQ(session.Run(), cli::kExitInterrupted) << err.str();
    EXPECT_EQ(err.str().find("Load Config error!"), std::string::npos) << err.str();
    const auto sats = SatSizes(out);
    ASSERT_EQ(sats.size(), 3u) << err.str();
    EXPECT_EQ(sats[2].first, "Mine");
    // At least the carrier whose line tripped the interrupt must be in Mine.
    EXPECT_GE(sats[2].second, 1u);
    // The map shows what the stopped pass found, one bar per carrier.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(map.c_str()));
    // One rect of class carrier must exist per exported transponder.
    EXPECT_EQ(document.select_nodes("//rect[@class='carrier']").size(), sats[2].second);
}

TEST(CommandLine, SatelliteNamesAreWrittenAsXmlCanHoldThemOrRefused) {
    struct Case {
        const char* typed;  // printf format of the name's bytes
        int exitCode;
        const char* inFile;  // nullptr: nothing written
    };
    // The byte typed as octal 260 must reach the file as the two bytes C2 B0. The literal is split
    // after \xB0 so the following E is not read as another hex digit of that escape. Byte 1 is a
    // control character that XML 1.0 cannot hold, so that run ends with exit 4 and no file.
    const Case cases[] = {
        {"13\\260E", 0, "name=\"13\xC2\xB0" "E\""},  // Windows-1252 degree sign
        {"Sat\\001", 4, nullptr},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto out = dir.Path() / "result.xml";
        // The shell's printf turns the escapes into the raw bytes of the name before the program
        // sees it.
        const Outcome r = RunCli(dir, std::string("-q --sim-exact --format xml --sat-name \"$(printf '") +
                                          c.typed + "')\" --output " + out.string());
        EXPECT_EQ(r.exitCode, c.exitCode) << c.typed << "\n" << r.err;
        if (c.inFile) {
            EXPECT_NE(ReadFile(out).find(c.inFile), std::string::npos) << c.typed;
            pugi::xml_document document;
            EXPECT_TRUE(document.load_file(out.c_str())) << c.typed;
        } else {
            EXPECT_FALSE(std::filesystem::exists(out)) << c.typed;
            EXPECT_NE(r.err.find("XML cannot hold a character of the Satellite Name: nothing was written.\n"),
                      std::string::npos) << r.err;
        }
    }
}

TEST(CommandLine, ANarrowUniversalRangeAcrossTheSwitchIsSweptByBothHalves) {
    TempDir dir;
    const auto config = dir.Path() / "config.ini";
    // With LOF1 9750 and LOF2 10600, the part below the 11700 switch spans 1850–1950 MHz after
    // subtraction and the part above spans 1100–1200 MHz.
    std::ofstream(config) << "[Config]\nLNBType=0\nLOF1=9750\nLOF2=10600\nSwitch=11700\n"
                             "Freqlower=11600\nFrequpper=11800\n22k=2\n";
    // Typed, and read from settings: each half sweeps its own IF range, neither is inverted.
    for (const std::string& arguments :
         std::vector<std::string>{"-q --band all --lower 11600 --upper 11800", "-q --config " + config.string()}) {
        // The same range is given once on the command line and once through the settings file.
        // Both runs must finish without the interface error and without a skipped half.
        const Outcome r = RunCli(dir, arguments);
        EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
        EXPECT_EQ(r.err.find("don't support this interface"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("skipped"), std::string::npos) << r.err;
    }
}

TEST(CommandLine, AKuOscillatorBelow9750ListsAndExportsTheDownlinkFrequency) {
    TempDir dir;
    const auto out = dir.Path() / "result.xml";
    // With LOF1 9000, the range 9950–10950 is 950–1950 MHz after subtraction; the carrier at 10734
    // must be listed and exported by that value.
    const Outcome r = RunCli(dir, "--sim-exact --lof1 9000 --lower 9950 --upper 10950 --format xml"
                                  " --output " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("10734  29900  V"), std::string::npos) << r.out;
    // 7266 is 9000 minus the carrier's 1734 MHz difference, and it must not appear.
    EXPECT_EQ(r.out.find("7266"), std::string::npos) << r.out;
    EXPECT_NE(ReadFile(out).find("frequency=\"10734000\""), std::string::npos);
}

TEST(CommandLine, ListsTheDevicesInWalkOrder) {
    TempDir dir;
    const Outcome r = RunCli(dir, "--list-devices");
    EXPECT_EQ(r.exitCode, 0);
    // rfind from position 0 only checks that the output begins with these lines. RunCli points
    // VELTRA_DVB_ROOT at a folder with no frontends, so the listed devices are the simulated ones.
    EXPECT_EQ(r.out.rfind("0\tVeltra Orbiter DVB-S2 Tuner  (simulated)\n"
                          "1\tVeltra 3200 DVB-S2 Tuner A  (simulated)\n", 0), 0u)
        << r.out;
}

// The log is the user's real one: a run in virtual time still dates its lines by the calendar.
TEST(CommandLine, VirtualTimeRunDatesItsLogLinesByTheRealDate) {
    TempDir dir;
    // Today's date in the log's opening format, taken from the local calendar.
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        char text[16];
        std::strftime(text, sizeof text, "[%m/%d/%y ", std::localtime(&now));
        return std::string(text);
    };
    // The date is taken before and after the run, so a run crossing midnight still matches one of
    // them.
    const std::string before = today();
    ASSERT_EQ(RunCli(dir, "--list-devices").exitCode, 0);
    const std::string after = today();
    // The log lies under XDG_STATE_HOME, which RunCli points into the temporary folder.
    const std::string log = ReadFile(dir.Path() / "state" / "veltra-blindscan" / "zuredoz.log");
    ASSERT_FALSE(log.empty());
    const std::string date = log.substr(0, before.size());
    EXPECT_TRUE(date == before || date == after) << log;
}

}  // namespace
}  // namespace veltra::test
