// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/CliRun.h"
#include "export/ReceiverList.h"
#include "tuner/linuxdvb/SweepRig.h"

namespace veltra::test {
namespace {

// Must match the name the scan program lists for the preloaded fake at adapter 0, frontend 0.
constexpr const char* kFrontend = "Fake DVB-S/S2 Demodulator (adapter 0, frontend 0)";

struct Received {
    long long frequencyKHz = 0;
    long long symbolRate = 0;
    std::string rest;  // "pol/FEC/system/modulation"
};

// Reads one exported carrier of the form frequency/rate/rest. The slash after each number is
// consumed into a throwaway char, and everything after the second slash is kept whole.
Received Parse(const std::string& text) {
    Received r;
    char slash = 0;
    std::istringstream in(text);
    in >> r.frequencyKHz >> slash >> r.symbolRate >> slash;
    std::getline(in, r.rest);
    return r;
}

// Indexed by the CodeRate's integer value. The first and last entries are empty, so an unlisted
// rate gives an empty FEC field.
const char* FecText(sim::CodeRate rate) {
    constexpr const char* kTexts[] = {"", "1/4", "1/3", "2/5", "1/2", "3/5", "2/3", "3/4",
                                      "4/5", "5/6", "6/7", "7/8", "8/9", "9/10", ""};
    return kTexts[static_cast<int>(rate)];
}

// What a receiver reads for the carrier, but for the measured frequency and rate.
std::string RestOf(const sim::Carrier& c) {
    // Builds "pol/FEC/system/modulation" from the model. Any system other than DVB-S is written as
    // S2, and any modulation other than 8PSK as QPSK.
    const bool dvbs = c.system == sim::DeliverySystem::DvbS;
    const bool h = c.polarization == sim::Polarization::Horizontal;
    return std::string(h ? "H" : "V") + "/" + FecText(c.fec) + "/" + (dvbs ? "DVB-S" : "S2") + "/" +
           (c.modulation == sim::Modulation::Psk8 ? "8PSK" : "QPSK");
}

// veltra-scan, dynamically linked, with the fake frontend under its real system calls.
class PreloadScan : public ::testing::Test {
protected:
    // Creates an empty file where the frontend node would be. The preloaded fake answers the
    // system calls made on it.
    void SetUp() override {
        std::filesystem::create_directories(m_dir.Path() / "dvb" / "adapter0");
        std::ofstream(m_dir.Path() / "dvb" / "adapter0" / "frontend0") << "";
    }
    // faults is passed in VELTRA_FAKE_DVB_FAULTS, and more is appended to the environment
    // unchanged, as the name test does.
    Outcome Run(const std::string& arguments, const std::string& faults = "", const std::string& more = "") {
        const std::string root = (m_dir.Path() / "dvb").string();
        // A sanitizer's runtime would want to be loaded first; the fake is loaded first on purpose.
        const std::string environment =
            "ASAN_OPTIONS=${ASAN_OPTIONS}:verify_asan_link_order=0 LD_PRELOAD=" +
            std::string(VELTRA_FAKE_DVB_PRELOAD) + " VELTRA_FAKE_DVB_ROOT=" + root +
            " VELTRA_FAKE_DVB_SATELLITES=" + VELTRA_LINUXDVB_DATA + "/hotbird-13e.xml" +
            " VELTRA_FAKE_DVB_FAULTS=" + faults + " VELTRA_DVB_ROOT=" + root + " " + more;
        // The environment text relies on shell expansion, as the ${ASAN_OPTIONS} and $(printf ...)
        // forms in it need.
        return RunCli(m_dir, arguments, VELTRA_SCAN_PROGRAM, environment);
    }
    const std::filesystem::path& Dir() const { return m_dir.Path(); }

private:
    TempDir m_dir;
};

// "all" for both polarization and band gives four passes. The limits are given in MHz and cover
// 10700 to 12750.
constexpr const char* kFourPasses =
    "--pol all --band all --lower 10700 --upper 12750 --sat-name Hotbird --position 13.0E -q";

TEST_F(PreloadScan, ListsTheFrontendFirstAndTheSimulatedDevicesMarked) {
    const Outcome r = Run("--list-devices");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // rfind(..., 0) == 0 checks that the output starts with these lines: the frontend at index 0,
    // then the simulated device at index 1 with its marker.
    EXPECT_EQ(r.out.rfind("0\t" + std::string(kFrontend) + "\n1\tVeltra Orbiter DVB-S2 Tuner  (simulated)\n", 0), 0u)
        << r.out;
}

// A driver's name is data: a line break, a tab or a terminal escape in it must not break the
// "index TAB name" lines or the terminal.
TEST_F(PreloadScan, ControlCharactersInAFrontendsNameAreListedEscaped) {
    // The printf builds a name holding a tab, an ESC, a line break and a backslash. The expected
    // line shows them as \t, \x1b, \n and \\.
    const Outcome r = Run("--list-devices", "", "VELTRA_FAKE_DVB_NAME=\"$(printf 'Odd\\tName\\033[31m\\nX\\\\Y')\"");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("0\tOdd\\tName\\x1b[31m\\nX\\\\Y (adapter 0, frontend 0)\n1\tVeltra Orbiter", 0), 0u) << r.out;
    // An empty stderr shows the frontend was found despite its odd name.
    EXPECT_EQ(r.err, "") << "a frontend was found";
}

// Beside a card, a simulated device is one chosen on purpose: the scan still says what it is.
TEST_F(PreloadScan, ASimulatedDeviceBesideACardSaysItIsSimulated) {
    Outcome r = Run("-q --sim-exact --device 1");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Scanning the simulated dish (built-in satellite Corvessa 3A at 21.7E)\n"), std::string::npos)
        << r.err;
    // Device 0 is the frontend here, so nothing written to stderr may mention "simulated".
    r = Run("-q --device 0");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("simulated"), std::string::npos) << r.err;
}

TEST_F(PreloadScan, AFourPassScanFindsEveryCarrierOnceAndExportsIt) {
    const Outcome r = Run(std::string(kFourPasses) + " --format xml-standard --output " +
                          (Dir() / "out.xml").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto read = ReadReceiverXml(Dir() / "out.xml");
    ASSERT_TRUE(read) << ReadFile(Dir() / "out.xml");
    ASSERT_EQ(read->size(), 1u);
    // The position given as 13.0E reads back as 130.
    EXPECT_EQ(read->at(0).position, 130);
    const sim::Satellite hotbird = Hotbird();
    std::vector<Received> received;
    for (const std::string& text : read->at(0).carriers) received.push_back(Parse(text));
    // As many carriers were exported as Hotbird has, so nothing was added.
    EXPECT_EQ(received.size(), hotbird.carriers.size());  // none invented
    for (const sim::Carrier& c : hotbird.carriers) {
        int found = 0;
        for (const Received& got : received) {
            // A carrier matches a reading within 1300 kHz. Its rate must be within a 500th, for
            // example 55000 S/s at 27.5 MS/s, and the rest of its fields must match exactly.
            if (std::llabs(got.frequencyKHz - c.frequencyKHz) > 1300) continue;
            ++found;
            EXPECT_NEAR(got.symbolRate, c.symbolRate, c.symbolRate / 500.0) << c.frequencyKHz;
            EXPECT_EQ(got.rest, RestOf(c)) << c.frequencyKHz;
        }
        // Exactly one reading per carrier, so no carrier is missed or reported twice across the
        // four passes.
        EXPECT_EQ(found, 1) << c.frequencyKHz;
    }
}

TEST_F(PreloadScan, DriverFaultsEndTheScanWithAClearMessage) {
    struct Case {
        const char* faults;
        const char* says;
    };
    const Case cases[] = {{"busy", "is busy"},
                          {"accessDenied", "\"video\" group"},
                          {"removedAtTune=120", "is gone"},
                          {"ioErrorAtTune=90", "Input/output error"},
                          {"lockNeverComes", "answered none"}};
    for (const Case& c : cases) {
        const Outcome r = Run(kFourPasses, c.faults);
        // Every driver fault ends the run with exit code 3. The message must quote the device,
        // which is why the check looks for the closing quote after its name.
        EXPECT_EQ(r.exitCode, 3) << c.faults << "\n" << r.err;
        EXPECT_NE(r.err.find("(adapter 0, frontend 0)\""), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace veltra::test
