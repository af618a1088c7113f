#pragma once

#include "core/Form.h"
#include "tuner/TunerContext.h"

namespace veltra {

// The device-selection dialog: lists the tuner devices in walk order and hands the choice to
// the process-wide selection values. The view shows it modally, calls OnInitDialog once it is
// up and delivers the form's events to it (SetEvents).
class CDeviceList final : public FormEvents {
public:
    static constexpr int kTemplateId = 131;
    static constexpr int kListId = 1023;
    static constexpr const char* kCaption = "Veltra Blind Scan: Select Device";
    static constexpr const char* kNoDevice = "No Device";

    CDeviceList(Form& form, const TunerContext& context) : m_form(form), m_context(context) {}

    // True when an item is selected (focus goes to the first control that takes it).
    bool OnInitDialog();

    void OnClicked(int id) override;
    void OnDoubleClicked(int id) override;
    void OnEnter() override { Choose(); }  // OK is the default button
    void OnEscape() override { m_form.EndDialog(kCancelResult); }
    void OnClose() override { m_form.EndDialog(kCancelResult); }

private:
    static constexpr int kOkResult = 1;
    static constexpr int kCancelResult = 2;

    void Choose();

    Form& m_form;
    const TunerContext& m_context;
};

}  // namespace veltra
