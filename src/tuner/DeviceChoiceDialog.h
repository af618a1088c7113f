// SPDX-License-Identifier: MIT
#pragma once

#include "core/ControlIds.h"
#include "core/DialogLogic.h"
#include "tuner/TunerContext.h"

namespace veltra {

// The device-selection dialog: lists the tuner devices in walk order and hands the choice to
// the process-wide selection values.
class DeviceChoiceDialog final : public DialogLogic {
public:
    static constexpr int kTemplateId = 131;
    static constexpr int kListId = ids::kList;
    static constexpr const char* kCaption = "Veltra Blind Scan: Select Device";
    static constexpr const char* kNoDevice = "No Device";

    explicit DeviceChoiceDialog(const TunerContext& context) : m_context(context) {}

    int TemplateId() const override { return kTemplateId; }
    // True when an item is selected (focus goes to the first control that takes it).
    bool OnInitDialog() override;

    void OnClicked(int id) override;
    void OnDoubleClicked(int id) override;
    void OnEnter() override { Choose(); }  // OK is the default button
    void OnEscape() override { GetForm().EndDialog(kCancelResult); }
    void OnClose() override { GetForm().EndDialog(kCancelResult); }

private:
    static constexpr int kOkResult = kResultOk;
    static constexpr int kCancelResult = kResultCancel;

    void Choose();

    const TunerContext& m_context;
};

}  // namespace veltra
