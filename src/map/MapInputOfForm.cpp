// SPDX-License-Identifier: MIT
#include "map/MapInputOfForm.h"

#include <algorithm>
#include <charconv>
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

// Cells read per list row: frequency, symbol rate, polarisation and mode text; RowTitle and
// CarrierOfRow refuse rows with fewer.
constexpr int kColumns = 4;
constexpr int kBandAll = 2;

// Accepts only a whole non-negative decimal number that fills the text: "11362" gives 11362, while
// "11362.5", " 11362", an empty text, "-5" or a number too large for 64 bits give nothing.
std::optional<std::int64_t> Number(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// The range fields go through LeadingIntOrZero rather than Number, so a range is always produced;
// its integer is scaled from MHz to kHz.
std::int64_t KHzOf(const std::string& mhz) {
    return std::int64_t{LeadingIntOrZero(mhz)} * 1000;
}

constexpr const char* kLnbNames[] = {"Universal LNB", "Circular LNB", "C-band LNB"};

// "13.0E", "105.0W" as people read a position (bare tenths such as "130" mean nothing to
// them); a text that reads like no position stays as typed.
std::string PositionText(const MapFields& f) {
    const auto tenths = ParseOrbitalPosition(f.position);
    if (!tenths) return f.position;
    return PositionLabel(StandardPositionTenths(f.satName, f.position, *tenths));
}

MapTitle TitleOf(const MapFields& f) {
    // An LNB index the table lacks gets the plain name "LNB" instead of reading past the array.
    const bool known = f.lnbType >= 0 && f.lnbType < static_cast<int>(std::size(kLnbNames));
    std::string lnb = known ? kLnbNames[f.lnbType] : "LNB";
    lnb += " " + f.lof1 + (f.lnbType == kLnbUniversal ? "/" + f.lof2 : std::string()) + " MHz";
    std::string details;
    if (!f.position.empty()) details += PositionText(f) + kTitleSeparator;
    // An en dash joins the range, e.g. "10700–12750 MHz", and kTitleSeparator joins each part to
    // the next.
    details += f.lower + "\u2013" + f.upper + " MHz" + kTitleSeparator + lnb;
    if (!f.date.empty()) details += kTitleSeparator + f.date;
    return {f.satName, details};
}

}  // namespace

std::string TodayText() {
    using namespace std::chrono;
    // system_clock counts Unix time, so flooring to days gives the UTC date.
    const year_month_day today{floor<days>(system_clock::now())};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(today.year()),
                  static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
    return text;
}

std::string RowTitle(const std::vector<std::string>& cells) {
    // A row with fewer than four cells gets an empty title instead of an index past its end.
    if (cells.size() < kColumns) return {};
    return cells[0] + " MHz  " + cells[1] + " kS/s  " + cells[2] + "  " + cells[3];
}

std::optional<MapCarrier> CarrierOfRow(const std::vector<std::string>& cells, int row,
                                       int lnbType) {
    if (cells.size() < kColumns) return std::nullopt;
    const auto mhz = Number(cells[0]);
    const auto kiloSymbols = Number(cells[1]);
    // Both frequency and symbol rate must parse, or the row is left off the map.
    if (!mhz || !kiloSymbols) return std::nullopt;
    MapCarrier carrier;
    carrier.row = row;
    // MHz to kHz and kS/s to symbols per second: cells "11362" and "22000" give 11362000 kHz and
    // 22000000 symbols per second.
    carrier.frequencyKHz = *mhz * 1000;
    carrier.symbolRate = static_cast<std::uint64_t>(*kiloSymbols) * 1000;
    // Only the exact text "H" counts as pass 1; "V", any other text or an empty cell counts as
    // pass 0, and PolarisationOfPass turns the pass into a polarisation for this LNB type.
    carrier.polarisation = PolarisationOfPass(lnbType, cells[2] == "H" ? 1 : 0);
    carrier.mode = ParseModeText(cells[3]);
    carrier.title = RowTitle(cells);
    return carrier;
}

MapInput MapInputOf(const MapFields& fields) {
    MapInput input;
    input.lnbType = fields.lnbType;
    input.lowerKHz = KHzOf(fields.lower);
    input.upperKHz = KHzOf(fields.upper);
    if (fields.lnbType == kLnbUniversal && fields.band == kBandAll)
        input.switchKHz = KHzOf(fields.lofSwitch);
    input.scanned = fields.swept;
    input.title = TitleOf(fields);
    // row is the list index, not the count of carriers kept, so a skipped row leaves a gap: if
    // rows 0 and 2 parse and row 1 does not, the carriers carry rows 0 and 2.
    for (std::size_t row = 0; row < fields.rows.size(); ++row) {
        if (auto carrier = CarrierOfRow(fields.rows[row], static_cast<int>(row), fields.lnbType))
            input.carriers.push_back(*carrier);
    }
    return input;
}

MapFields MapFieldsOfForm(Form& form, std::optional<SweptSpans> swept) {
    MapFields fields;
    fields.swept = std::move(swept);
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
    // The date is taken when the form is read, so a map built on a later day carries that day.
    fields.date = TodayText();
    // Each row gets exactly kColumns cells from the list control, so every row read here passes
    // CarrierOfRow's size check.
    const int count = form.ListCount(ids::kList);
    for (int row = 0; row < count; ++row) {
        auto& cells = fields.rows.emplace_back();
        for (int column = 0; column < kColumns; ++column)
            cells.push_back(form.ListCell(ids::kList, row, column));
    }
    return fields;
}

}  // namespace veltra::map
