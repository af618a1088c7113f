// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "core/Form.h"
#include "core/ProcessState.h"
#include "export/SatellitesDocument.h"
#include "scan/DialogState.h"

namespace veltra {

// Copies what the satellites document needs from the dialog: the satellite fields, the LOF by
// the LNB Type selection at this moment, the pass's polarisation and records, the tuner
// family. Runs on the user-interface thread through Send, so a worker reading it between
// passes never races the Output command writing the fields.
SatellitesInput GatherSatellitesInput(Form& form, const DialogState& dialog,
                                      const ProcessState& process);

// Why the Satellite Name or the Position (when given) cannot go into a file of the chosen
// kind: XML holds no control character but tab and line ends, an ini line holds no line end.
// Every writer asks here, so all refuse alike. Nothing when both can.
std::optional<std::string> FieldsProblem(bool xml, const std::string& satName,
                                         const std::string* position);

}  // namespace veltra
