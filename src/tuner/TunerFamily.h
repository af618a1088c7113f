// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "core/DeviceRecord.h"

namespace veltra {

// Fragments (model numbers) are looked for in the lower-cased name, full names in the name as
// it is, letter case and all.
enum class MatchKind { Fragment, FullName };

struct TunerModel {
    std::string_view pattern;
    MatchKind kind;
    int family;
};

// The tuner models in the order they are tested; a later match overrides an earlier one.
std::span<const TunerModel> TunerModelTable();

// The tuner family of a friendly name: the code of the last matching model, 0 when none
// matches (not supported).
int GetTunerFamily(std::string_view friendlyName);

// The family of a listed device: the one its platform gives, else that of its friendly name.
int DeviceFamily(std::string_view friendlyName, const DeviceOrigin& origin);

}  // namespace veltra
