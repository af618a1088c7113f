// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/SweepSettingsFile.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "settings/SettingsStore.h"

namespace veltra::linuxdvb {
namespace {

constexpr const char* kSection = "LinuxDvb";

// Inclusive limits: a value equal to low or high is accepted.
struct Bounds {
    long long low;
    long long high;
};

// The limits of the kernel's satellite frontends and of a sensible wait.
constexpr Bounds kHintKSps{1000, 45000};
constexpr Bounds kWindowKHz{500, 60000};
constexpr Bounds kToleranceKHz{0, 5000};
constexpr Bounds kTimeoutMs{50, 60000};
constexpr Bounds kRetries{0, 5};

// Strips only spaces, not tabs, then demands that the whole rest be one decimal number: " 4000 "
// gives 4000, while "4000x", "+4000" or an empty field give nothing. A value outside the bounds
// also gives nothing, so the caller keeps its default.
std::optional<long long> Number(std::string_view text, Bounds bounds) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return {};
    if (value < bounds.low || value > bounds.high) return {};
    return value;
}

template <typename T>
void Override(SettingsStore& file, const char* key, Bounds bounds, T& target) {
    // The target is touched only when the key parses within its bounds. Every bound fits the
    // target types, so the cast cannot truncate.
    if (const auto value = Number(file.Read(kSection, key), bounds)) {
        target = static_cast<T>(*value);
    }
}

void OverrideHints(SettingsStore& file, std::vector<std::uint32_t>& hints) {
    const std::string text = file.Read(kSection, "SymbolRateHints");
    std::vector<std::uint32_t> read;
    std::size_t from = 0;
    // Allowing from == size makes a trailing comma yield an empty last field, which fails and
    // drops the whole list. "30000,8000" reads 5 characters, then "8000" up to the end, and from
    // becomes size + 1, ending the loop. Empty text skips the loop and keeps the defaults.
    while (from <= text.size() && !text.empty()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const auto value = Number(std::string_view(text).substr(from, comma - from), kHintKSps);
        if (!value) return;  // all or nothing: half a list would leave rates unswept
        // kS/s to S/s: the largest allowed hint, 45000, becomes 45000000, well inside uint32.
        read.push_back(static_cast<std::uint32_t>(*value * 1000));
        from = comma + 1;
    }
    if (!read.empty()) hints = std::move(read);
}

}  // namespace

SweepSettings ReadSweepSettings(const std::filesystem::path& configFile) {
    ProfileFileStore file(configFile);
    return ReadSweepSettings(file);
}

SweepSettings ReadSweepSettings(SettingsStore& configFile) {
    SweepSettings settings;
    // Hints are kept in the order written; nothing here sorts them.
    OverrideHints(configFile, settings.hints);
    Override(configFile, "MinWindowKHz", kWindowKHz, settings.minWindowKHz);
    Override(configFile, "ToleranceKHz", kToleranceKHz, settings.toleranceKHz);
    Override(configFile, "LockTimeoutMs", kTimeoutMs, settings.lockTimeoutMs);
    Override(configFile, "LockRetries", kRetries, settings.lockRetries);
    return settings;
}

}  // namespace veltra::linuxdvb
