#include "scan/ScanWorker.h"

#include <mutex>
#include <optional>

#include "core/ControlIds.h"
#include "scan/FormExchange.h"
#include "scan/Naming.h"
#include "scan/ScanController.h"
#include "scan/ScanTexts.h"

namespace veltra {
namespace {

constexpr std::int64_t kPollPeriodMs = 2000;
constexpr int kProgressCeiling = 93;
constexpr int kContinuationDelayMs = 500;
// After Stop, how long the driver has to report the end of its pass before the worker ends
// the pass itself: a driver that never reports it would otherwise keep the tool scanning, and
// so unable to close, for ever.
constexpr std::int64_t kStopGraceMs = 10000;

class PassRunner {
public:
    explicit PassRunner(ScanContext& ctx) : m_ctx(ctx), m_form(ctx.form), m_d(ctx.dialog) {}
    int Run();

private:
    void Show(const char* text) {
        m_form.Send([&] { m_form.MessageBox(text, texts::kAppTitle, MessageIcon::None); });
    }
    int DisplayLof();
    void CollectCarriers();
    void AddRows();
    void EndDriverPass();
    void RecordPass(std::size_t count);
    void FinishUi();
    void Advance();
    void SavePass(const char* source) { m_ctx.saver.SavePassXml(source, kPassFileName); }
    void Continue();
    bool StopOverdue();

    ScanContext& m_ctx;
    Form& m_form;
    DialogState& m_d;
    int m_lof = 0;
    int m_lnbType = -1;
    std::string m_polText;
    std::optional<std::int64_t> m_stopSeenMs;  // first poll that found Stop pressed
};

bool PassRunner::StopOverdue() {
    if (m_d.m_stopRequest == 0)
        return false;
    const std::int64_t now = m_ctx.clock.NowMs();
    if (!m_stopSeenMs) m_stopSeenMs = now;
    return now - *m_stopSeenMs >= kStopGraceMs;
}

int PassRunner::DisplayLof() {
    m_form.Send([&] { m_lnbType = m_form.GetComboSelection(ids::kLnbType); });
    return PassLofMHz(m_lnbType, m_d.m_band, m_d.m_lof1, m_d.m_lof2);
}

void PassRunner::CollectCarriers() {
    const PassInfo pass{m_ctx.process.tunerFamily, m_lnbType, m_lof, m_d.m_band, m_d.m_pol};
    m_d.m_carriers.AddPass(pass, m_d.m_resultBlock.ValidRecords());
}

// New frequencies get a row at their slot position; a frequency already listed (whatever its
// polarisation) gets none.
void PassRunner::AddRows() {
    const int family = m_ctx.process.tunerFamily;
    const auto records = m_d.m_resultBlock.ValidRecords();
    m_form.Send([&] {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string freq = FrequencyText(CarrierFrequencyKHz(m_lof, records[i].ifOffsetKHz));
            if (m_form.ListFindPrefix(ids::kList, freq) >= 0) continue;
            const int row = m_form.ListInsert(ids::kList, static_cast<int>(i), freq);
            m_form.ListSetCell(ids::kList, row, 1, SymbolRateText(records[i].symbolRate));
            m_form.ListSetCell(ids::kList, row, 2, m_polText);
            m_form.ListSetCell(ids::kList, row, 3, ModeText(family, records[i]));
        }
    });
}

void PassRunner::EndDriverPass() {
    if (Failed(m_ctx.control.StopPass(m_d.m_commandBlock))) {
        m_form.Send([&] {
            m_form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
            SetInputControlsEnabled(m_form, true);
        });
    }
    m_form.Send([&] { m_form.SetProgress(ids::kProgress, 100); });
}

void PassRunner::RecordPass(std::size_t count) {
    if (m_d.m_allPol && m_d.m_allBand && m_d.m_pol == 1 && m_d.m_band == 1) {
        m_d.m_allPol = false;  // the fourth pass of four is the last
        m_d.m_allBand = false;
    }
    m_d.m_channelCount += static_cast<std::int32_t>(count);
    CollectCarriers();  // before Output can be enabled below
    if (!m_d.m_allPol && !m_d.m_allBand) {
        m_form.Send([&] { m_form.SetText(ids::kStatus, texts::kStatusCompleted); });
        char text[64];
        std::snprintf(text, sizeof text, texts::kChannelNumber, m_d.m_channelCount);
        Show(text);
        m_d.m_iniCount += "0=" + std::to_string(m_d.m_channelCount) + "\n";
    }
    AppendChannelLines(m_d.m_iniLines, m_d.m_resultBlock.ValidRecords(), m_d.m_channelCount, m_lof,
                       m_d.m_pol);
    m_form.Send([&] {
        if (count > 0 || m_form.ListCount(ids::kList) >= 1) m_form.Enable(ids::kOutput, true);
    });
}

void PassRunner::FinishUi() {
    m_d.m_scanning = false;
    const bool stopped = m_d.m_stopRequest != 0;
    if (stopped) {
        m_d.m_allPol = false;
        m_d.m_allBand = false;
    }
    m_form.Send([&] {
        if (stopped) {
            m_form.SetProgress(ids::kProgress, 0);
            m_form.SetText(ids::kStatus, texts::kStatusStopped);
        }
        m_form.Enable(ids::kStart, true);
        m_form.Enable(ids::kStop, false);
        SetInputControlsEnabled(m_form, true);
    });
}

void PassRunner::Continue() {
    m_ctx.continuationDue = true;
    m_form.Send([&] { m_form.SetTimer(ids::kContinuationTimer, kContinuationDelayMs); });
}

// The pass is saved while m_pol and m_band still name it: the saver reads them.
void PassRunner::Advance() {
    const bool allPol = m_d.m_allPol;
    const bool allBand = m_d.m_allBand;
    if (allPol && allBand && m_d.m_pol == 0) {
        SavePass(m_d.m_band == 0 ? "" : kPassFileName);
        m_d.m_pol = 1;
    } else if (allPol && allBand && m_d.m_pol == 1) {
        SavePass(kPassFileName);
        m_d.m_band = 1;
        m_d.m_pol = 0;
    } else if (allPol && m_d.m_pol == 0) {
        SavePass("");
        m_d.m_pol = 1;
        m_d.m_allPol = false;
    } else if (allBand && m_d.m_band == 0) {
        SavePass("");
        m_d.m_band = 1;
        m_d.m_allBand = false;
    } else {
        return;
    }
    Continue();
}

int PassRunner::Run() {
    if (Failed(m_ctx.control.QueryScanSupported())) {
        Show(texts::kWorkerQueryFailed);
        return 1;
    }
    if (Failed(m_ctx.control.Poll(m_d.m_resultBlock))) {
        Show(texts::kWorkerPollFailed);
        return 2;
    }
    int polls = 0;
    m_lof = DisplayLof();
    m_polText = PolarisationText(m_d.m_pol);
    while (!m_d.m_resultBlock.Finished() && !StopOverdue()) {
        m_ctx.clock.SleepMs(kPollPeriodMs);
        m_d.m_scanning = true;
        if (Failed(m_ctx.control.Poll(m_d.m_resultBlock))) {
            Show(texts::kWorkerPollFailed);
            return 2;
        }
        if (++polls <= kProgressCeiling) m_form.Send([&] { m_form.SetProgress(ids::kProgress, polls); });
        AddRows();
    }
    EndDriverPass();
    RecordPass(m_d.m_resultBlock.ValidCount());
    FinishUi();
    Advance();
    return 0;
}

}  // namespace

void AppendChannelLines(std::string& lines, std::span<const TransponderRecord> records,
                        std::int32_t runningTotal, std::int32_t lofMHz, int polarisation) {
    const auto count = static_cast<std::int32_t>(records.size());
    const std::string pol = PolarisationText(polarisation);
    for (std::int32_t i = 0; i < count; ++i) {
        const TransponderRecord& r = records[static_cast<std::size_t>(i)];
        lines += std::to_string(runningTotal - count + i + 1) + "=" +
                 FrequencyText(CarrierFrequencyKHz(lofMHz, r.ifOffsetKHz)) + "," + pol + "," +
                 SymbolRateText(r.symbolRate) + "\n";
    }
}

int RunPass(ScanContext& context) { return PassRunner(context).Run(); }

int ScanWorkerMain(ScanContext& context) {
    int result = 0;
    {
        std::lock_guard lock(context.scanMutex);
        result = RunPass(context);
    }
    context.workerActive = false;
    return result;
}

}  // namespace veltra
