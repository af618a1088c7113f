// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "export/FecTables.h"
#include "scan/Naming.h"

namespace veltra::test {
namespace {

// Pairs one family and record with the text FecInnerText must return.
struct FecCase {
    const char* what;
    int family;
    TransponderRecord record;  // ifOffset, symbolRate, modcod, system, dvbsFec
    const char* fec;
};

TEST(FecTables, KnownCodes) {
    // Covers the three family groups and families in none of them. Combined codes give their table
    // text or "NULL", and 0xFFFFFFFF falls outside the table. Basic DVB-S FEC counts from 1,
    // extended counts from 0, and every code past a table gives "".
    const FecCase cases[] = {
        {"combined DTV text kept whole", 8, {0, 0, 40, 0, 0}, "DTV ,FEC 1/2"},
        {"combined unnamed code", 8, {0, 0, 2, 0, 0}, "NULL"},
        {"combined code above the table", 27, {0, 0, 51, 0, 0}, "NULL"},
        {"combined negative code", 9, {0, 0, 0xFFFFFFFFu, 0, 0}, "NULL"},
        {"combined unknown DVB-S2", 8, {0, 0, 0, 0, 0}, ""},
        {"combined DVB-S 7/8", 8, {0, 0, 50, 0, 0}, "7"},
        {"basic other system", 20, {0, 0, 4, 2, 3}, ""},
        {"basic DVB-S 1/2 counts from 1", 20, {0, 0, 0, 1, 1}, "1"},
        {"basic DVB-S undetermined", 20, {0, 0, 0, 1, 0}, ""},
        {"basic DVB-S above 7", 54, {0, 0, 0, 1, 8}, ""},
        {"basic DVB-S2 past its table", 30, {0, 0, 18, 3, 0}, ""},
        {"extended DVB-S 1/2 counts from 0", 10, {0, 0, 0, 0, 0}, "1"},
        {"extended DVB-S 8/9", 44, {0, 0, 0, 0, 7}, "8"},
        {"extended DVB-S unknown", 44, {0, 0, 0, 0, 8}, ""},
        {"extended 32APSK 9/10", 19, {0, 0, 28, 1, 0}, "9"},
        {"extended modcod past its table", 19, {0, 0, 30, 1, 0}, ""},
        {"family in no group", 17, {0, 0, 4, 1, 1}, ""},
        {"extended family the list never mapped", 63, {0, 0, 4, 1, 0}, ""},
    };
    for (const FecCase& c : cases) EXPECT_EQ(FecInnerText(c.family, c.record), c.fec) << c.what;
}

// What the scan's own mode text says the value must be: the numerator of the code rate, the
// whole text for DTV, "NULL" only where the combined group names a code "NULL".
std::string FecFromModeText(int family, const TransponderRecord& record) {
    // The expected value is the numerator after "FEC ". For "X FEC 3/4", fec is 2, so substr(6, 7
    // - 2 - 4) gives "3". Text starting with DTV is returned whole.
    const std::string mode = ModeText(family, record);
    const auto fec = mode.find("FEC ");
    if (fec != std::string::npos) {
        if (mode.rfind("DTV", 0) == 0) return mode;
        return mode.substr(fec + 4, mode.find('/', fec) - fec - 4);
    }
    // When the mode text has no "FEC ", only a combined-group "NULL" passes through, and
    // everything else expects "".
    return mode == "NULL" && IsCombinedGroup(family) ? "NULL" : "";
}

TEST(FecTables, AgreeWithTheModeTextOfEveryCode) {
    // Sweeps families 8, 10 and 20 over systems 0 to 4 and codes 0 to 60. The same code goes into
    // both modcod and dvbsFec, so both tables are checked against ModeText.
    for (const int family : {8, 10, 20}) {
        for (std::uint32_t system = 0; system <= 4; ++system) {
            for (std::uint32_t code = 0; code <= 60; ++code) {
                const TransponderRecord record{0, 0, code, system, code};
                EXPECT_EQ(FecInnerText(family, record), FecFromModeText(family, record))
                    << "family " << family << " system " << system << " code " << code;
            }
        }
    }
}

}  // namespace
}  // namespace veltra::test
