// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchData.h"

// Google Benchmark's own flags, plus one of ours: --inputs=DIR keeps the generated inputs (the
// large template, the pass of the script comparison) in DIR instead of a temporary folder, so
// that a second program can measure itself on the very same files.
int main(int argc, char** argv) {
    constexpr const char* kInputs = "--inputs=";
    std::vector<char*> args;
    bool inputsGiven = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], kInputs, std::strlen(kInputs)) == 0) {
            veltra::bench::SetInputFolder(argv[i] + std::strlen(kInputs));
            inputsGiven = true;
            continue;
        }
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (inputsGiven) veltra::bench::WriteComparisonInputs();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
