// SPDX-License-Identifier: MIT
#include "map/MapInput.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

#include "core/ControlIds.h"
#include "export/ExportReport.h"
#include "export/OrbitalPosition.h"
#include "scan/FormExchange.h"
#include "scan/BandPlan.h"
#include "scan/Lnb.h"

namespace veltra::map {
namespace {

// The band combo's index for both halves (0 low, 1 high, 2 both); only with it does a universal
// LNB get a switch frequency.
constexpr int kBandAll = 2;

// Whole MHz as kHz: the integer LeadingIntOrZero reads, times 1000, so 10700 becomes 10700000.
std::int64_t KHzOf(const std::string& mhz) {
    return std::int64_t{LeadingIntOrZero(mhz)} * 1000;
}

// Indexed by the LNB combo; TitleOf gives the plain name "LNB" to any index outside these three.
constexpr const char* kLnbNames[] = {"Universal LNB", "Circular LNB", "C-band LNB"};

// "13.0E", "105.0W" as people read a position (bare tenths such as "130" mean nothing to
// them); a text that reads like no position stays as typed.
std::string PositionText(const MapFields& f) {
    const auto tenths = ParseOrbitalPosition(f.position);
    // ParseOrbitalPosition found nothing it reads as a position, so the title shows the text
    // exactly as typed.
    if (!tenths) return f.position;
    return PositionLabel(StandardPositionTenths(f.satName, f.position, *tenths));
}

MapTitle TitleOf(const MapFields& f) {
    const bool known = f.lnbType >= 0 && f.lnbType < static_cast<int>(std::size(kLnbNames));
    std::string lnb = known ? kLnbNames[f.lnbType] : "LNB";
    // Only a universal LNB shows both local oscillators, as "lof1/lof2"; every other type shows
    // lof1 alone, e.g. "C-band LNB 5150 MHz" when the combo picks the third name.
    lnb += " " + f.lof1 + (f.lnbType == kLnbUniversal ? "/" + f.lof2 : std::string()) + " MHz";
    std::string details;
    // The position leads the details only when given; the range and LNB always follow, and the
    // date closes them only when set: "position · lower–upper MHz · LNB · date".
    if (!f.position.empty()) details += PositionText(f) + kTitleSeparator;
    details += f.lower + "\u2013" + f.upper + " MHz" + kTitleSeparator + lnb;
    if (!f.date.empty()) details += kTitleSeparator + f.date;
    return {f.satName, details};
}

}  // namespace

std::string TodayText() {
    using namespace std::chrono;
    // system_clock counts Unix time, so flooring to days gives the UTC calendar day, not the local
    // one.
    const year_month_day today{floor<days>(system_clock::now())};
    // Ten characters and the terminator fit in 16 for any four-digit year.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(today.year()),
                  static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
    return text;
}

std::string RowTitle(const CarrierRow& row) {
    return row[0] + " MHz  " + row[1] + " kS/s  " + row[2] + "  " + row[3];
}

MapCarrier MapCarrierOf(const FoundCarrier& found, int row) {
    MapCarrier carrier;
    carrier.row = row;
    // The whole MHz from ListedMHz, times 1000, so the bar's centre matches the frequency printed
    // in the row's title.
    carrier.frequencyKHz = std::int64_t{ListedMHz(found)} * 1000;  // where its row says it is
    carrier.symbolRate = found.symbolRate;
    carrier.polarisation = found.polarisation;
    carrier.mode = found.mode;
    carrier.title = RowTitle(CarrierRowOf(found));
    return carrier;
}

MapInput MapInputOf(const MapFields& fields) {
    MapInput input;
    input.lnbType = fields.lnbType;
    input.lowerKHz = KHzOf(fields.lower);
    input.upperKHz = KHzOf(fields.upper);
    // The switch frequency is kept only for a universal LNB scanned over both halves; otherwise
    // switchKHz stays empty.
    if (fields.lnbType == kLnbUniversal && fields.band == kBandAll)
        input.switchKHz = KHzOf(fields.lofSwitch);
    input.scanned = fields.swept;
    input.title = TitleOf(fields);
    // Each carrier keeps its index in the listed order as its row, which is how a bar found under
    // a point leads back to its list row.
    for (std::size_t row = 0; row < fields.carriers.size(); ++row)
        input.carriers.push_back(MapCarrierOf(fields.carriers[row], static_cast<int>(row)));
    return input;
}

MapFields MapFieldsOf(Form& form, const DialogState& state) {
    MapFields fields;
    // The carriers come from the dialog's state, not from the list control, in the order Listed()
    // returns them.
    fields.swept = state.m_swept.Spans();
    fields.carriers = state.m_carriers.Listed();
    fields.lower = form.GetText(ids::kFreqLower);
    fields.upper = form.GetText(ids::kFreqUpper);
    fields.lofSwitch = form.GetText(ids::kLofSwitch);
    fields.lnbType = form.GetComboSelection(ids::kLnbType);
    fields.band = form.GetComboSelection(ids::kBand);
    fields.pol = form.GetComboSelection(ids::kPol);
    fields.lof1 = form.GetText(ids::kLof1);
    fields.lof2 = form.GetText(ids::kLof2);
    fields.satName = form.GetText(ids::kSatName);
    fields.position = form.GetText(ids::kPosition);
    // The date is taken when the fields are read, so a map built on a later day carries that day.
    fields.date = TodayText();
    return fields;
}

}  // namespace veltra::map
