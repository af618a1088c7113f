// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/TunerTexts.h"

#include <cerrno>
#include <system_error>

namespace veltra::linuxdvb {
namespace {

struct OpenRefusal {
    int error;
    const char* text;  // follows the quoted device name
};

// Only these errors get advice. Any other error falls through to the system's own message.
constexpr OpenRefusal kOpenRefusals[] = {
    {EBUSY, " is busy: another program is using it. Close that program, then press Start again."},
    {EACCES, " may not be opened (permission denied). Add your user to the \"video\" group "
             "(sudo adduser $USER video), log in again, then press Start again."},
    {EPERM, " may not be opened (operation not permitted). Add your user to the \"video\" group "
            "(sudo adduser $USER video), log in again, then press Start again."},
};

// Every text starts with this prefix, so each message names the device.
std::string Quoted(const std::string& device) { return "The tuner \"" + device + "\""; }

}  // namespace

std::string OpenRefusalText(const std::string& device, int error) {
    for (const OpenRefusal& refusal : kOpenRefusals) {
        // Callers pass minus errno, so the sign is flipped before matching: -EBUSY matches EBUSY.
        if (-error == refusal.error) return Quoted(device) + refusal.text;
    }
    // The message is looked up for the positive error number, the same flip as above.
    return Quoted(device) + " could not be opened: " + std::generic_category().message(-error) + ".";
}

std::string DishRefusalText(const std::string& device, const std::string& why) {
    return Quoted(device) + " could not set up the dish (voltage, tone or DiSEqC): " + why + ".";
}

std::string TuneFailureText(const std::string& device, std::uint32_t ifKHz, const std::string& why) {
    // Integer division truncates: an IF of 1234567 kHz is shown as "1234 MHz".
    return Quoted(device) + " failed to tune to " + std::to_string(ifKHz / 1000) +
           " MHz (IF): " + why + ". The passes already finished are kept.";
}

std::string GoneText(const std::string& device) {
    return Quoted(device) + " is gone (no such device): it was unplugged or its driver was "
                            "unloaded. The passes already finished are kept.";
}

std::string NoAnswerText(const std::string& device, int tunes) {
    return Quoted(device) + " answered none of " + std::to_string(tunes) +
           " tunes with a lock or a time-out. Check the dish, its cable and the LNB's power.";
}

}  // namespace veltra::linuxdvb
