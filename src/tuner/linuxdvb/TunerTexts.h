// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace veltra::linuxdvb {

// What the user is told when a frontend cannot do what a scan asks; each names the device.
std::string OpenRefusalText(const std::string& device, int error);  // error: minus errno
std::string DishRefusalText(const std::string& device, const std::string& why);
std::string TuneFailureText(const std::string& device, std::uint32_t ifKHz, const std::string& why);
std::string GoneText(const std::string& device);
std::string NoAnswerText(const std::string& device, int tunes);

}  // namespace veltra::linuxdvb
