// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/DialogLogic.h"

namespace veltra {

// The about box: the tool's name, its version and a notice line.
class AboutDialog final : public DialogLogic {
public:
    static constexpr int kTemplateId = 100;
    static constexpr const char* kNotice = "Copyright (C) Veltra. All rights reserved.";

    int TemplateId() const override { return kTemplateId; }
    bool OnInitDialog() override;
    void OnClicked(int id) override;
    void OnEnter() override { GetForm().EndDialog(kResultOk); }
    void OnEscape() override { GetForm().EndDialog(kResultCancel); }
    void OnClose() override { GetForm().EndDialog(kResultCancel); }

    std::string m_version;
};

}  // namespace veltra
