// SPDX-License-Identifier: MIT
#include "bench/BenchData.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "bench/ExportRig.h"
#include "export/FecTables.h"
#include "export/PugiXmlParse.h"
#include "export/SatellitesDocument.h"
#include "scan/Lnb.h"
#include "scan/Naming.h"

#ifndef VELTRA_DEFAULT_TEMPLATE
#error "VELTRA_DEFAULT_TEMPLATE must name resources/Profile/satellites.xml"
#endif

namespace veltra::bench {
namespace fs = std::filesystem;
namespace {

// The pass offset added in PassCarriers (pass × 1000 kHz) stays below this 5900 kHz step, so no
// two carriers share an IF offset. For example, carrier 199 of pass 3 sits at 950000 + 199×5900 +
// 3000 = 2127100 kHz.
constexpr std::uint32_t kFirstIfKHz = 950000;
constexpr std::uint32_t kIfStepKHz = 5900;  // 200 carriers fill 950..2124 MHz

// Holds the input folder and whether this code created it. The destructor removes only an owned
// folder, and the error_code overload keeps a failed removal from throwing during exit.
struct Folders {
    fs::path input;
    bool owned = false;
    ~Folders() {
        std::error_code ignored;
        if (owned) fs::remove_all(input, ignored);
    }
};

// A function-local static is built on first use and destroyed at program exit, which is when an
// owned temporary folder gets removed.
Folders& State() {
    static Folders folders;
    return folders;
}

// Binary mode keeps the LF line ends exactly as the text holds them, and trunc replaces any
// earlier file.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Entity-escaped where a satellite name needs it, as the lists write "&amp;".
std::string SatName(int index, int position) {
    // Sat 7 at position -230 gives "Veltra &amp; Co Sat 008 (23.0W)". The owner prefix appears on
    // every index that leaves 7 modulo 20.
    char name[96];
    const int tenths = position < 0 ? -position : position;
    const char* owner = index % 20 == 7 ? "Veltra &amp; Co " : "";
    std::snprintf(name, sizeof name, "%sSat %03d (%d.%d%c)", owner, index + 1, tenths / 10,
                  tenths % 10, position < 0 ? 'W' : 'E');
    return name;
}

// Each full cycle of 11 indexes sums to 187, and the last sat takes the remainder so the total is
// exactly kLargeTransponders. Indexes 0..198 sum to 18×187 + 7 = 3373, so sat 199 gets 27.
int TranspondersOfSat(int index) {
    const int count = 17 + ((index % 11) - 5) * 2;  // 7..27, 17 on average
    if (index != kLargeSats - 1) return count;
    int before = 0;
    for (int i = 0; i < kLargeSats - 1; ++i) before += TranspondersOfSat(i);
    return kLargeTransponders - before;
}

// One 32-bit draw feeds every attribute from a different bit field. Symbol rates get "000"
// appended, so 27500 is written as 27500000. fec_inner runs 1..9, and DVB-S2 lines get system 1
// and modulation 2.
void AppendTransponder(std::string& text, std::mt19937& random) {
    static constexpr int kSymbolRates[] = {27500, 22000, 30000, 29900, 23000, 8000, 45000};
    const unsigned r = static_cast<unsigned>(random());
    const int frequency = 10700000 + static_cast<int>(r % 2050) * 1000;
    const bool dvbs2 = (r >> 12) % 3 != 0;
    const char* extra = dvbs2 && (r >> 22) % 2 ? " rolloff=\"0\" pilot=\"2\"" : "";
    char line[256];
    std::snprintf(line, sizeof line,
                  "\t\t<transponder frequency=\"%d\" symbol_rate=\"%d000\" polarization=\"%u\" "
                  "fec_inner=\"%u\" system=\"%d\" modulation=\"%d\"%s />\n",
                  frequency, kSymbolRates[(r >> 14) % 7], (r >> 17) % 2, 1 + (r >> 18) % 9,
                  dvbs2 ? 1 : 0, dvbs2 ? 2 : 1, extra);
    text += line;
}

}  // namespace

// Pass 2, carrier 6 gives an IF of 950000 + 35400 + 2000 = 987400 kHz and a symbol rate of
// 27500000 − 6×2500000 = 12500000. Its modcod is 10 and its dvbsFec is 1.
std::vector<TransponderRecord> PassCarriers(int pass) {
    std::vector<TransponderRecord> records;
    records.reserve(kCarriersPerPass);
    for (std::uint32_t i = 0; i < kCarriersPerPass; ++i) {
        TransponderRecord r;
        r.ifOffsetKHz = kFirstIfKHz + i * kIfStepKHz + static_cast<std::uint32_t>(pass) * 1000;
        r.symbolRate = 27500000 - (i % 7) * 2500000;
        r.system = i % 3 == 0 ? 0 : 1;  // DVB-S, else DVB-S2
        r.modcod = 4 + i % 14;
        r.dvbsFec = i % 5;
        records.push_back(r);
    }
    return records;
}

std::string LargeTemplateText() {
    std::mt19937 random(20261208);  // fixed: every run measures the same document
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Benchmark list: 200 satellites, 3400 transponders, generated -->\n"
        "<satellites>\n";
    // A single reservation avoids regrowing the buffer while about 3400 lines are appended.
    text.reserve(600000);
    for (int sat = 0; sat < kLargeSats; ++sat) {
        // Positions are in tenths of a degree, negative for west: sat 0 is at -300 and sat 199 at
        // 1690.
        const int position = -300 + sat * 10;  // 30.0W onwards, one every degree
        text += "\t<sat name=\"" + SatName(sat, position) + "\" flags=\"1\" position=\"" +
                std::to_string(position) + "\">\n";
        for (int t = TranspondersOfSat(sat); t > 0; --t) AppendTransponder(text, random);
        text += "\t</sat>\n";
    }
    return text + "</satellites>\n";
}

// The #error check guarantees the macro is defined at build time.
fs::path DefaultTemplatePath() { return VELTRA_DEFAULT_TEMPLATE; }

// Must be called before the first InputFolder call. After that call, the folder has already been
// chosen and marked.
void SetInputFolder(const fs::path& folder) { State().input = folder; }

// The first call with no folder set picks a fresh temporary name and marks it owned, so it is
// removed at exit. Every call recreates the folder if it is missing; without an error_code, a
// failure throws.
const fs::path& InputFolder() {
    Folders& state = State();
    if (state.input.empty()) {
        std::random_device device;
        state.input = fs::temp_directory_path() / ("veltra-bench-" + std::to_string(device()));
        state.owned = true;
    }
    fs::create_directories(state.input);
    return state.input;
}

// The file is written only when absent. Its content is seeded and fixed, so a kept input folder
// reuses identical bytes.
fs::path LargeTemplatePath() {
    const fs::path path = InputFolder() / "large-template.xml";
    if (!fs::exists(path)) WriteText(path, LargeTemplateText());
    return path;
}

// The scratch folder lies inside the input folder, so an owned input folder takes it along when
// removed.
fs::path ScratchFolder() {
    const fs::path path = InputFolder() / "scratch";
    fs::create_directories(path);
    return path;
}

namespace {

// The sat's fields on the first line, then one transponder per line as the tool writes it.
void WritePassRows(const fs::path& file, const SatellitesInput& input) {
    // Frequencies are downlink kHz computed from the LNB type, the LOF and each record's IF
    // offset.
    std::string rows = input.satName + "\t" + input.position + "\n";
    for (const TransponderRecord& r : input.records) {
        rows += std::to_string(DownlinkFrequencyKHz(input.lnbType, input.lofMHz, r.ifOffsetKHz)) + "\t" +
                SymbolRateValue(input.family, r.symbolRate) + "\t" +
                std::to_string(input.polarisation) + "\t" + FecInnerText(input.family, r) + "\n";
    }
    WriteText(file, rows);
}

// The four passes of a scan as the worker and Output see them, and the tool's export of them.
void WriteFourPassInputs() {
    // The name "compare-four" gives this rig its own program and Temp folders under scratch.
    ExportRig rig(LargeTemplatePath(), "compare-four");
    for (int pass = 0; pass < kPasses; ++pass) {
        WritePassRows(InputFolder() / ("pass" + std::to_string(pass) + ".tsv"), rig.PassInput(pass));
    }
    // Passes 0..2 go through the pass saver, and pass 3 is only ended before Output format 1
    // writes the XML.
    for (int pass = 0; pass + 1 < kPasses; ++pass) rig.SavePass(pass);
    rig.EndPass(kPasses - 1);
    rig.Output(1, InputFolder() / "tool-four-pass.xml");
}

}  // namespace

void WriteComparisonInputs() {
    // Position "1050" is in tenths of a degree. The carriers, LOF and polarisation all come from
    // pass 0.
    SatellitesInput input{"Veltra-VidorUviv (105W)", "1050", PassCarriers(0), PassLof(0),
                          PassPol(0), kFamily};
    WritePassRows(InputFolder() / "pass.tsv", input);
    const TemplateChoice choice{LargeTemplatePath(), SatElement::New};
    auto document = BuildSatellitesDocument(MakePugiXmlParse, choice, input);
    // If the document fails to build, no tool export is written, but the four-pass inputs are
    // still produced.
    if (document) document.Value()->Save(InputFolder() / "tool-export.xml");
    WriteFourPassInputs();
}

}  // namespace veltra::bench
