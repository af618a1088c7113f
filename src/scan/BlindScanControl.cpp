// SPDX-License-Identifier: MIT
#include "scan/BlindScanControl.h"

#include "core/ControlIds.h"
#include "scan/BlindScanProperties.h"
#include "scan/DiseqcCommandBlock.h"
#include "scan/Naming.h"
#include "scan/ScanTexts.h"
#include "scan/SetProbe.h"

namespace veltra {

using P = BlindScanProperties;

// The probe runs on the interface held at this moment. A CTRL driver gets ids 9 and 18; otherwise
// the BDA set with 11 and 21 is chosen.
BlindScanControl::Chosen BlindScanControl::Choose() {
    auto control = m_state.ControlInterface();
    if (veltra::UsesCtrlSet(control.get())) return {control, P::kCtrlSet, P::kCtrlScan, P::kCtrlDiseqc};
    return {control, P::kBdaSet, P::kBdaScan, P::kBdaDiseqc};
}

std::string BlindScanControl::FailureText() {
    const auto control = m_state.ControlInterface();
    return control ? control->FailureText() : std::string();
}

bool BlindScanControl::UsesCtrlSet() { return veltra::UsesCtrlSet(m_state.ControlInterface().get()); }

// usedCtrlSet is written before the null check, so the caller can name the set even when no
// interface is held. The support value itself is discarded.
HResult BlindScanControl::QueryScanSupported(bool* usedCtrlSet) {
    const Chosen chosen = Choose();
    if (usedCtrlSet) *usedCtrlSet = chosen.set == P::kCtrlSet;
    if (!chosen.control) return E_NoInterface;
    std::uint32_t support = 0;
    return chosen.control->QuerySupported(chosen.set, chosen.scanId, &support);
}

// The encoded block goes as both instance and data of the Set.
HResult BlindScanControl::SendCommand(const Chosen& chosen, ScanCommandBlock& block) {
    if (!chosen.control) return E_NoInterface;
    const auto bytes = block.Encode();
    return chosen.control->Set(chosen.set, chosen.scanId, bytes, bytes);
}

HResult BlindScanControl::StartPass(ScanCommandBlock& block, int polarisation, int lowerKHz,
                                    int upperKHz, int band) {
    // The lock covers both the refill and the send, so a concurrent StopPass sends the block
    // wholly before or wholly after it is rewritten.
    const std::lock_guard lock(m_commandMutex);
    block = {polarisation, lowerKHz, upperKHz, ScanCommandBlock::kStart, band};
    return SendCommand(Choose(), block);
}

HResult BlindScanControl::Poll(ScanResultBlock& block) {
    const Chosen chosen = Choose();
    if (!chosen.control) return E_NoInterface;
    // One buffer serves as instance and data, as the driver expects.
    auto bytes = block.Encode();
    std::uint32_t returned = 0;
    const HResult hr = chosen.control->Get(chosen.set, chosen.scanId, bytes, bytes, &returned);
    // The block is replaced only on success; after a failed Get it keeps its previous contents.
    if (Succeeded(hr)) block = ScanResultBlock::Decode(bytes);
    return hr;
}

HResult BlindScanControl::StopPass(ScanCommandBlock& block) {
    const std::lock_guard lock(m_commandMutex);
    block.command = ScanCommandBlock::kStop;
    return SendCommand(Choose(), block);
}

HResult BlindScanControl::ReturnToNormal(ScanCommandBlock& block, Form& form,
                                         const std::function<void()>& enableInputs) {
    auto control = m_state.ControlInterface();
    if (!control) return E_NoInterface;
    // The family, not the probe, names the set here.
    const int family = m_state.tunerFamily;
    // Family 27 selects the CTRL set and scan id; any other family selects the BDA ones.
    const bool ctrl = family == 27;
    const Guid& set = ctrl ? P::kCtrlSet : P::kBdaSet;
    const std::uint32_t id = ctrl ? P::kCtrlScan : P::kBdaScan;
    std::uint32_t support = 0;
    HResult hr = control->QuerySupported(set, id, &support);
    if (Failed(hr)) {
        form.Send([&] { form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None); });
        return hr;
    }
    // The progress bar is reset before the command is sent, whatever the driver answers.
    form.Send([&] { form.SetProgress(ids::kProgress, 0); });
    {
        const std::lock_guard lock(m_commandMutex);
        block.command = ScanCommandBlock::kReturnToNormal;
        const auto bytes = block.Encode();
        hr = control->Set(set, id, bytes, bytes);
    }
    if (Failed(hr)) {
        form.Send([&] {
            form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
            enableInputs();
        });
    }
    return hr;
}

HResult BlindScanControl::SendDiseqc(int band, int polarisation, int input, Form& form) {
    const Chosen chosen = Choose();
    if (!chosen.control) return E_NoInterface;
    const auto bytes = DiseqcCommandBlock::CommittedSwitch(input, band, polarisation).Encode();
    std::uint32_t support = 0;
    // A failed support query only shows a message, and the Set below is still made. That Set has
    // an empty instance and the encoded message as data.
    if (Failed(chosen.control->QuerySupported(chosen.set, chosen.diseqcId, &support))) {
        form.MessageBox(texts::kDiseqcUnsupported, texts::kAppTitle, MessageIcon::None);
    }
    return chosen.control->Set(chosen.set, chosen.diseqcId, {}, bytes);
}

}  // namespace veltra
