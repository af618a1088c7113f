// SPDX-License-Identifier: MIT
// One pass of the Linux frontends' sweep against the fake frontend, in virtual time: a lock
// takes 100 ms, a time-out comes after 300 ms. Prints the tunes and the simulated duration of
// each pass over 950-2150 MHz for the 13.0E dish.
#include <fcntl.h>

#include <cstdio>
#include <string>

#include "core/VirtualClock.h"
#include "tuner/linuxdvb/DishCommands.h"
#include "tuner/linuxdvb/FakeFrontend.h"
#include "tuner/linuxdvb/StepSweep.h"

namespace {

using namespace veltra;

class CountingSink final : public linuxdvb::SweepSink {
public:
    bool StopRequested() override { return false; }
    void Found(const linuxdvb::Reading&) override { ++found; }
    int found = 0;
};

constexpr int kLockMs = 100;
constexpr int kTimeoutMs = 300;
constexpr const char* kPath = "/bench/dvb/adapter0/frontend0";

bool RunPass(const sim::Satellite& satellite, bool horizontal, bool high) {
    VirtualClock clock;
    test::FakeFrontends calls;
    test::FakeFrontendConfig config;
    config.dish = test::DishWith(satellite);
    config.timing = {&clock, kLockMs, kTimeoutMs};
    calls.Add(kPath, config);
    linuxdvb::Frontend frontend(calls, kPath);
    if (frontend.Open(O_RDWR) < 0) return false;
    frontend.SetVoltage(linuxdvb::VoltageFor(horizontal));
    frontend.SetTone(linuxdvb::ToneFor(high));
    CountingSink sink;
    const std::int64_t start = clock.NowMs();
    const auto result = linuxdvb::StepSweep().Run(frontend, clock, {950000, 2150000}, sink);
    std::printf("%s band, %s: %3d carriers, %3d tunes, %5.1f s\n", high ? "high" : "low ",
                horizontal ? "H" : "V", sink.found, result.tunes,
                static_cast<double>(clock.NowMs() - start) / 1000.0);
    return result.error == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : VELTRA_HOTBIRD_LIST;
    auto satellite = sim::LoadSatellitesXml(file, 130);
    if (!satellite) {
        std::fprintf(stderr, "%s\n", satellite.Error().c_str());
        return 1;
    }
    bool ok = true;
    for (const bool high : {false, true}) {
        for (const bool horizontal : {false, true}) ok = RunPass(*satellite, horizontal, high) && ok;
    }
    return ok ? 0 : 1;
}
