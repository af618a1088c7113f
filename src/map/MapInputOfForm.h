// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Form.h"
#include "map/CarrierMap.h"
#include "scan/SweptSpan.h"

namespace veltra::map {

// One list row (frequency MHz, symbol rate kS/s, polarisation, mode text) as a carrier; nothing
// for a row whose frequency or symbol rate is not a number.
std::optional<MapCarrier> CarrierOfRow(const std::vector<std::string>& cells, int row,
                                       int lnbType);

// A row's texts on one line: "11362 MHz  22000 kS/s  H  DVBS2-8PSK ,FEC 3/5".
std::string RowTitle(const std::vector<std::string>& cells);

// What the main dialog shows that the map is drawn from, as its controls hold it.
struct MapFields {
    std::string lower;      // MHz
    std::string upper;      // MHz
    std::string lofSwitch;  // MHz
    int lnbType = 0;        // combo index
    int band = 0;           // combo index: 0 low, 1 high, 2 both
    std::vector<std::vector<std::string>> rows;  // the list's cells
    int pol = 0;            // combo index: 0 V, 1 H, 2 both
    std::string lof1;       // MHz
    std::string lof2;       // MHz
    std::string satName;
    std::string position;
    std::string date;       // of the scan, as the title shows it
    std::optional<SweptSpans> swept;  // what the scan's passes swept; nothing: no scan yet
};

// The list's rows, the range, the LNB type, the spans the passes swept and, when the band
// combo asks for both halves of a universal LNB, the switch frequency.
MapInput MapInputOf(const MapFields& fields);

// Today's date (UTC), "2026-12-13", for the title.
std::string TodayText();

// The fields as the form shows them, with what the scan swept (the dialog's record).
MapFields MapFieldsOfForm(Form& form, std::optional<SweptSpans> swept);
inline MapInput MapInputOfForm(Form& form, std::optional<SweptSpans> swept) {
    return MapInputOf(MapFieldsOfForm(form, std::move(swept)));
}

}  // namespace veltra::map
