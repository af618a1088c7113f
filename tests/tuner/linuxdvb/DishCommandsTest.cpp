// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tuner/linuxdvb/DishCommands.h"

namespace veltra::linuxdvb {
namespace {

// Copies only the first msg_len bytes, so the unused tail of the fixed message array never enters
// the comparison.
std::vector<std::uint8_t> Bytes(const dvb_diseqc_master_cmd& command) {
    return {command.msg, command.msg + command.msg_len};
}

TEST(DishCommands, CommittedSwitchBytes) {
    struct Case {
        int input;
        bool horizontal;
        bool high;
        std::vector<std::uint8_t> bytes;
    };
    // Only the last byte differs between the cases; the first three are the same in every one.
    const Case cases[] = {
        {0, false, false, {0xE0, 0x10, 0x38, 0xF0}},
        {1, false, false, {0xE0, 0x10, 0x38, 0xF4}},
        {2, false, true, {0xE0, 0x10, 0x38, 0xF9}},
        {0, true, false, {0xE0, 0x10, 0x38, 0xF2}},
        {3, true, true, {0xE0, 0x10, 0x38, 0xFF}},
    };
    for (const Case& c : cases) {
        // The failure text names the case, since the table alone does not say which row failed.
        EXPECT_EQ(Bytes(CommittedSwitch(c.input, c.horizontal, c.high)), c.bytes)
            << "input " << c.input << " H " << c.horizontal << " high " << c.high;
    }
}

TEST(DishCommands, VoltageAndToneSelectPolarisationAndBand) {
    EXPECT_EQ(VoltageFor(false), SEC_VOLTAGE_13);
    EXPECT_EQ(VoltageFor(true), SEC_VOLTAGE_18);
    EXPECT_EQ(ToneFor(false), SEC_TONE_OFF);
    EXPECT_EQ(ToneFor(true), SEC_TONE_ON);
}

TEST(DishCommands, TuneListClearsFirstAndTunesLast) {
    const auto list = TuneProperties(1234000, 27500000);
    // The order matters: DTV_CLEAR first drops earlier values, and DTV_TUNE last tunes with the
    // values set before it in the same list, as FakeFrontends::SetProperties applies them in
    // order.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {DTV_CLEAR, 0},           {DTV_DELIVERY_SYSTEM, SYS_DVBS2}, {DTV_FREQUENCY, 1234000},
        {DTV_SYMBOL_RATE, 27500000}, {DTV_INNER_FEC, FEC_AUTO},    {DTV_INVERSION, INVERSION_AUTO},
        {DTV_TUNE, 0}};
    // Asserted first, so the index loop never reads past either list.
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].cmd, expected[i].first) << i;
        // DTV_CLEAR and DTV_TUNE carry no value and are expected as 0.
        EXPECT_EQ(list[i].u.data, expected[i].second) << i;
    }
}

}  // namespace
}  // namespace veltra::linuxdvb
