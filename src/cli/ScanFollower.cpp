// SPDX-License-Identifier: MIT
#include "cli/ScanFollower.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "scan/Lnb.h"
#include "scan/Naming.h"

namespace veltra::cli {
ScanFollower::ScanFollower(ScanCarriers& carriers, std::ostream& out, ProgressLine* progress, bool quiet)
    : m_carriers(carriers), m_out(out), m_progress(progress), m_quiet(quiet) {
    m_carriers.Subscribe(this);
}

ScanFollower::~ScanFollower() { m_carriers.Unsubscribe(this); }

void ScanFollower::OnCleared() {
    m_unprinted.clear();
    m_passesBegun = 0;
    m_passName.clear();
    m_running = false;
    m_atMHz.reset();
}

void ScanFollower::OnPassBegun(const PassInfo& pass, int passNumber) {
    m_passesBegun = passNumber + 1;
    const bool universal = pass.lnbType == kLnbUniversal;
    m_passName = (universal ? std::string(pass.band == 0 ? "Low " : "High ") : "") +
                 PolarisationText(pass.polarisation);
    m_running = true;
    m_atMHz.reset();
}

// A row is one carrier; two carriers may share a frequency text and polarisation.
void ScanFollower::OnCarrierListed(const ScanCarrier& carrier, int row, int /*index*/) {
    if (m_running) {
        const std::int64_t mhz = ListedMHz(carrier.carrier);
        if (mhz > 0 && (!m_atMHz || mhz > *m_atMHz)) m_atMHz = mhz;
    }
    if (m_quiet || m_rowsLost) return;
    for (Unprinted& waiting : m_unprinted) {
        if (waiting.row >= row) ++waiting.row;
    }
    m_unprinted.push_back({row, CarrierRowOf(carrier.carrier)});
}

void ScanFollower::OnPassEnded(int /*passNumber*/, bool /*completed*/) { m_running = false; }

std::optional<std::string> ScanFollower::PrintNewRows() {
    std::vector<Unprinted> rows;
    rows.swap(m_unprinted);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Unprinted& a, const Unprinted& b) { return a.row < b.row; });
    for (const Unprinted& row : rows) {
        if (m_rowsLost) break;
        if (auto problem = PrintRow(row.texts)) return problem;
    }
    return std::nullopt;
}

// Without --output the rows are the scan's only result: a standard output that cannot take
// them (a full disk) is an export failure. A reader that went away (`| head`) wanted no more.
std::optional<std::string> ScanFollower::PrintRow(const CarrierRow& texts) {
    char line[160];
    std::snprintf(line, sizeof line, "%-6s %-6s %-2s %s", texts[0].c_str(), texts[1].c_str(),
                  texts[2].c_str(), texts[3].c_str());
    if (m_progress) m_progress->Clear();  // standard output may be the same terminal
    errno = 0;
    m_out << line << std::endl;
    if (m_out) return std::nullopt;
    const int error = errno;
    m_rowsLost = true;
    if (error == EPIPE) return std::nullopt;
    return std::string("The carrier rows cannot be written to standard output: ") +
           (error != 0 ? std::strerror(error) : "a write error") + ".";
}

ProgressFacts ScanFollower::Facts(int passes) const {
    ProgressFacts facts;
    facts.pass = std::min(m_passesBegun, passes);
    facts.passes = passes;
    facts.passName = m_passName;
    facts.atMHz = m_atMHz;
    facts.carriers = m_carriers.ListedCount();
    return facts;
}

}  // namespace veltra::cli
