// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/DishCommands.h"

namespace veltra::linuxdvb {
namespace {

// Value-initialised, so every byte of the union outside u.data is zero.
dtv_property Property(std::uint32_t command, std::uint32_t value = 0) {
    dtv_property property{};
    property.cmd = command;
    property.u.data = value;
    return property;
}

}  // namespace

fe_sec_voltage VoltageFor(bool horizontal) { return horizontal ? SEC_VOLTAGE_18 : SEC_VOLTAGE_13; }

fe_sec_tone_mode ToneFor(bool highBand) { return highBand ? SEC_TONE_ON : SEC_TONE_OFF; }

dvb_diseqc_master_cmd CommittedSwitch(int input, bool horizontal, bool highBand) {
    // Only the low two bits are kept, so input 4 selects A again and input 5 selects B.
    const int port = input & 3;
    // For input 2, horizontal, high band: 0xF0 | (2 << 2) | 2 | 1 gives 0xFB.
    const auto last = static_cast<std::uint8_t>(0xF0 | (port << 2) | (horizontal ? 2 : 0) |
                                                (highBand ? 1 : 0));
    dvb_diseqc_master_cmd command{};
    command.msg[0] = 0xE0;  // from the master, no reply, first transmission
    command.msg[1] = 0x10;  // any LNB, switcher or SMATV
    command.msg[2] = 0x38;  // write port group 0 (committed)
    command.msg[3] = last;
    command.msg_len = 4;
    return command;
}

std::vector<dtv_property> TuneProperties(std::uint32_t ifKHz, std::uint32_t symbolRate) {
    // DTV_CLEAR and DTV_TUNE carry value 0. The kernel applies the properties in list order, so
    // the clear comes first and the tune is triggered last.
    return {Property(DTV_CLEAR),
            Property(DTV_DELIVERY_SYSTEM, SYS_DVBS2),
            Property(DTV_FREQUENCY, ifKHz),
            Property(DTV_SYMBOL_RATE, symbolRate),
            Property(DTV_INNER_FEC, FEC_AUTO),
            Property(DTV_INVERSION, INVERSION_AUTO),
            Property(DTV_TUNE)};
}

}  // namespace veltra::linuxdvb
