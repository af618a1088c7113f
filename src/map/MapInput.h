// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Form.h"
#include "map/CarrierMap.h"
#include "scan/CarrierRow.h"
#include "scan/DialogState.h"
#include "scan/SweptSpan.h"

namespace veltra::map {

// A listed carrier as the map draws it: `row` is its place in the list's order, the title the
// texts its row shows on one line, the frequency the whole MHz the row shows.
MapCarrier MapCarrierOf(const FoundCarrier& carrier, int row);

// A row's texts on one line: "11362 MHz  22000 kS/s  H  DVBS2-8PSK ,FEC 3/5".
std::string RowTitle(const CarrierRow& row);

// What the main dialog shows that the map is drawn from, as its controls hold it.
struct MapFields {
    std::string lower;      // MHz
    std::string upper;      // MHz
    std::string lofSwitch;  // MHz
    int lnbType = 0;        // combo index
    int band = 0;           // combo index: 0 low, 1 high, 2 both
    std::vector<FoundCarrier> carriers;  // the listed ones, in the list's order
    int pol = 0;            // combo index: 0 V, 1 H, 2 both
    std::string lof1;       // MHz
    std::string lof2;       // MHz
    std::string satName;
    std::string position;
    std::string date;       // of the scan, as the title shows it
    std::optional<SweptSpans> swept;  // what the scan's passes swept; nothing: no scan yet
};

// The listed carriers, the range, the LNB type, the spans the passes swept and, when the band
// combo asks for both halves of a universal LNB, the switch frequency.
MapInput MapInputOf(const MapFields& fields);

// Today's date (UTC), "2026-12-13", for the title.
std::string TodayText();

// The fields as the form shows them, with the scan's listed carriers and what its passes swept.
MapFields MapFieldsOf(Form& form, const DialogState& state);
inline MapInput MapInputOf(Form& form, const DialogState& state) {
    return MapInputOf(MapFieldsOf(form, state));
}

}  // namespace veltra::map
