// SPDX-License-Identifier: MIT
// The exports of a four-pass scan of 200 carriers per pass, into the shipped template and into a
// real-world-sized one, and the large template's own load and save.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>

#include "bench/BenchData.h"
#include "bench/ExportRig.h"
#include "export/PugiXmlParse.h"

namespace veltra::bench {
namespace fs = std::filesystem;
namespace {

enum TemplateKind { kDefaultTemplate = 0, kLargeTemplate = 1 };

fs::path TemplateOf(std::int64_t kind) {
    return kind == kLargeTemplate ? LargeTemplatePath() : DefaultTemplatePath();
}

std::size_t CountOf(const fs::path& file, const std::string& what) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// A benchmark whose output is wrong measures nothing: it reports an error instead.
void Expect(benchmark::State& state, const fs::path& file, const std::string& what,
            std::size_t count) {
    if (CountOf(file, what) == count) return;
    state.SkipWithError(("wrong output in " + file.string()).c_str());
}

std::size_t TemplateTransponders(std::int64_t kind) {
    return kind == kLargeTemplate ? static_cast<std::size_t>(kLargeTransponders) : 0;
}

// The worker's share of the ini export: the channel lines, appended at the end of each pass.
void BM_IniLinesFourPasses(benchmark::State& state) {
    ExportRig rig(DefaultTemplatePath(), "ini-lines");
    for (auto _ : state) rig.BuildIniTexts();
}
BENCHMARK(BM_IniLinesFourPasses)->Unit(benchmark::kMicrosecond);

// Output as ini after the scan: 800 channel lines written with CR LF.
void BM_IniExport800(benchmark::State& state) {
    ExportRig rig(DefaultTemplatePath(), "ini-export");
    rig.BuildIniTexts();
    const fs::path out = ScratchFolder() / "export.ini";
    for (auto _ : state) {
        if (!rig.Output(0, out)) state.SkipWithError("the ini export failed");
    }
    Expect(state, out, "\r\n", 800 + 7);
}
BENCHMARK(BM_IniExport800)->Unit(benchmark::kMicrosecond);

// The XML side of a four-pass scan: the three pass saves of the worker and the Output command.
void BM_XmlExportFourPasses(benchmark::State& state) {
    const std::int64_t kind = state.range(0);
    ExportRig rig(TemplateOf(kind), "xml-four-" + std::to_string(kind));
    const fs::path out = ScratchFolder() / ("four-pass-" + std::to_string(kind) + ".xml");
    for (auto _ : state) {
        for (int pass = 0; pass + 1 < kPasses; ++pass) rig.SavePass(pass);
        rig.EndPass(kPasses - 1);
        if (!rig.Output(1, out)) state.SkipWithError("the XML export failed");
    }
    Expect(state, out, "<transponder ", TemplateTransponders(kind) + kPasses * kCarriersPerPass);
}
BENCHMARK(BM_XmlExportFourPasses)
    ->ArgName("largeTemplate")->Arg(kDefaultTemplate)->Arg(kLargeTemplate)
    ->Unit(benchmark::kMillisecond);

// One Output of one pass: load the template, append a sat of 200 carriers, save. The unit the
// script-based comparison repeats.
void BM_XmlExportOnePass(benchmark::State& state) {
    const std::int64_t kind = state.range(0);
    ExportRig rig(TemplateOf(kind), "xml-one-" + std::to_string(kind));
    rig.SetMultiPass(false);
    rig.EndPass(0);
    const fs::path out = ScratchFolder() / ("one-pass-" + std::to_string(kind) + ".xml");
    for (auto _ : state) {
        if (!rig.Output(1, out)) state.SkipWithError("the XML export failed");
    }
    Expect(state, out, "<transponder ", TemplateTransponders(kind) + kCarriersPerPass);
}
BENCHMARK(BM_XmlExportOnePass)
    ->ArgName("largeTemplate")->Arg(kDefaultTemplate)->Arg(kLargeTemplate)
    ->Unit(benchmark::kMillisecond);

// Output in the receivers' dialects, from the carriers of all four passes (800, written once
// each): the six-field ini, and the standard satellites.xml, whose scanned position (the default
// 105.0) the large template already holds, so its transponders are replaced in place.
constexpr int kIniStandard = 2;
constexpr int kXmlStandard = 3;

void BM_StandardIniExport(benchmark::State& state) {
    ExportRig rig(DefaultTemplatePath(), "ini-standard");
    const std::size_t carriers = rig.CollectCarriers();
    const fs::path out = ScratchFolder() / "standard.ini";
    for (auto _ : state) {
        if (!rig.Output(kIniStandard, out)) state.SkipWithError("the standard ini export failed");
    }
    Expect(state, out, "\r\n", carriers + 7);  // a comment, the sat's four lines, a blank, [DVB]
}
BENCHMARK(BM_StandardIniExport)->Unit(benchmark::kMicrosecond);

void BM_StandardXmlExport(benchmark::State& state) {
    const std::int64_t kind = state.range(0);
    ExportRig rig(TemplateOf(kind), "xml-standard-" + std::to_string(kind));
    const std::size_t carriers = rig.CollectCarriers();
    const fs::path out = ScratchFolder() / ("standard-" + std::to_string(kind) + ".xml");
    for (auto _ : state) {
        if (!rig.Output(kXmlStandard, out)) state.SkipWithError("the standard XML export failed");
    }
    pugi::xml_document written;
    const bool loaded = written.load_file(out.c_str());
    const auto sat = written.select_node("/satellites/sat[@position='1050']").node();
    const auto found = static_cast<std::size_t>(std::distance(sat.children("transponder").begin(),
                                                               sat.children("transponder").end()));
    if (!loaded || found != carriers) state.SkipWithError(("wrong output in " + out.string()).c_str());
}
BENCHMARK(BM_StandardXmlExport)
    ->ArgName("largeTemplate")->Arg(kDefaultTemplate)->Arg(kLargeTemplate)
    ->Unit(benchmark::kMillisecond);

void BM_LargeTemplateLoad(benchmark::State& state) {
    const fs::path file = LargeTemplatePath();
    for (auto _ : state) {
        auto xml = MakePugiXmlParse();
        if (!xml->Load(file)) state.SkipWithError("the large template did not load");
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(BM_LargeTemplateLoad)->Unit(benchmark::kMillisecond);

void BM_LargeTemplateSave(benchmark::State& state) {
    auto xml = MakePugiXmlParse();
    if (!xml->Load(LargeTemplatePath())) state.SkipWithError("the large template did not load");
    const fs::path out = ScratchFolder() / "large-saved.xml";
    for (auto _ : state) {
        if (!xml->Save(out)) state.SkipWithError("the large template did not save");
    }
    Expect(state, out, "<transponder ", kLargeTransponders);
}
BENCHMARK(BM_LargeTemplateSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltra::bench
