// SPDX-License-Identifier: MIT
// The program's dialog templates as the logic and the GUI driver rely on them: captions, sizes
// in dialog units, and every control by id with its kind and the styles that matter.
#include <gtest/gtest.h>

#include "win32/WinApi.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "ResourceIds.h"
#include "Win32Rig.h"
#include "core/win/WideText.h"
#include "ui/AboutDialog.h"
#include "win32/ControlKind.h"

namespace veltra::test {
namespace {

using win32::ControlKind;

// One control a template must contain, found by id: its window must be of `kind`, and every bit in
// `style` must be set. Bits outside `style` are not checked, so the default 0 checks the kind
// alone.
struct ExpectedControl {
    int id;
    ControlKind kind;
    LONG style = 0;  // bits that must be set
};

// The expected shape of one template. Width and height are the client size in dialog units; they
// are turned into pixels with the dialog's own font before comparing.
struct ExpectedTemplate {
    int templateId;
    const wchar_t* caption;
    int width;
    int height;
    std::vector<ExpectedControl> controls;
};

// CBS_DROPDOWNLIST gives a combo a list with no editable field, and ES_NUMBER lets an edit take
// only typed digits. The short names keep the main dialog's rows below on one line.
constexpr LONG kDropList = CBS_DROPDOWNLIST;
constexpr LONG kDigits = ES_NUMBER;

// Each check goes from this table to the window, never back, so a template may hold further
// controls such as labels and group boxes without failing.
const ExpectedTemplate kTemplates[] = {
    {IDD_DEVICES, L"Veltra Blind Scan: Select Device", 186, 130,
     {{IDC_LIST, ControlKind::ListBox, LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_TABSTOP},
      {IDOK, ControlKind::Button, BS_DEFPUSHBUTTON},
      {IDCANCEL, ControlKind::Button}}},
    {IDD_ABOUTBOX, L"Veltra Blind Scan Tool", 264, 69,
     {{IDOK, ControlKind::Button, BS_DEFPUSHBUTTON}, {IDC_VERSION, ControlKind::Static}}},
    {IDD_NOTICE, L"Notice", 312, 89,
     {{IDC_NOTICE_TEXT, ControlKind::Static},
      {IDC_PROGRESS, ControlKind::Progress},
      {IDOK, ControlKind::Button}}},
    {IDD_MAIN, L"Veltra Blind Scan Tool", 324, 316,
     {{IDC_FREQ_LOWER, ControlKind::Edit, kDigits},   {IDC_FREQ_UPPER, ControlKind::Edit, kDigits},
      {IDC_POL, ControlKind::Combo, kDropList},       {IDC_BAND, ControlKind::Combo, kDropList},
      {IDC_BAND_LABEL, ControlKind::Static},          {IDC_LNB_TYPE, ControlKind::Combo, kDropList},
      {IDC_LOF1, ControlKind::Edit, kDigits},         {IDC_LOF1_LABEL, ControlKind::Static},
      {IDC_LOF_SWITCH, ControlKind::Edit, kDigits},   {IDC_LOF_SWITCH_LABEL, ControlKind::Static},
      {IDC_LOF2, ControlKind::Edit, kDigits},         {IDC_LOF2_LABEL, ControlKind::Static},
      {IDC_DISEQC, ControlKind::Combo, kDropList},    {IDC_LIST, ControlKind::ListView, LVS_REPORT},
      {IDC_FILE_NAME, ControlKind::Edit},             {IDC_SAT_NAME, ControlKind::Edit},
      {IDC_POSITION, ControlKind::Edit},              {IDC_OUT_FORMAT, ControlKind::Combo, kDropList},
      {IDC_OUTPUT, ControlKind::Button},              {IDC_START, ControlKind::Button},
      {IDC_STOP, ControlKind::Button},                {IDC_PROGRESS, ControlKind::Progress},
      {IDC_STATUS, ControlKind::Static}}},
};

// Texts of every static control of a dialog, in template order.
std::vector<std::wstring> StaticTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    // Walks only the direct children, in z-order. For a dialog made from a template this is the
    // template's order, because each control is created in turn at the bottom of the z-order.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (win32::KindOf(child) == ControlKind::Static) texts.push_back(WindowText(child));
    }
    return texts;
}

TEST(Win32Templates, CaptionsSizesAndControlsAreThoseTheLogicUses) {
    // A fresh rig and dialog for each template. SCOPED_TRACE adds the template id to every failure
    // raised inside this iteration.
    for (const ExpectedTemplate& shape : kTemplates) {
        SCOPED_TRACE("template " + std::to_string(shape.templateId));
        Win32Rig rig;
        RecordingDialog dialog(shape.templateId);
        rig.Run(dialog, [&](win32::Win32Form& form) {
            HWND window = form.Window();
            EXPECT_EQ(WindowText(window), shape.caption);
            // MapDialogRect scales by the dialog's font, so 186 by 130 units becomes that many
            // pixels for the font in use. A zero left and top stay zero, and the client rectangle
            // also starts at 0,0, so only right and bottom need comparing.
            RECT expected{0, 0, shape.width, shape.height};
            MapDialogRect(window, &expected);
            RECT client;
            GetClientRect(window, &client);
            EXPECT_EQ(client.right, expected.right);
            EXPECT_EQ(client.bottom, expected.bottom);
            for (const ExpectedControl& control : shape.controls) {
                HWND handle = form.Control(control.id);
                EXPECT_EQ(win32::KindOf(handle), control.kind) << "control " << control.id;
                // The mask passes extra style bits. For IDOK with BS_DEFPUSHBUTTON, bit 1 must be
                // set; a plain push button would give 0 and fail.
                EXPECT_EQ(GetWindowLongW(handle, GWL_STYLE) & control.style, control.style)
                    << "control " << control.id;
            }
        });
    }
}

// Fixed size with a minimize box; the names and the position take any text, not digits alone.
TEST(Win32Templates, MainDialogIsAFixedSizeWindowWithAMinimizeBox) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [](win32::Win32Form& form) {
        // The minimize box shows in the caption only together with WS_SYSMENU. Lacking both
        // WS_MAXIMIZEBOX and WS_THICKFRAME, the window cannot be resized.
        const LONG style = GetWindowLongW(form.Window(), GWL_STYLE);
        EXPECT_TRUE(style & WS_MINIMIZEBOX);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
        EXPECT_FALSE(style & WS_THICKFRAME);
        // These three edits are listed in kTemplates without kDigits. The table's mask can only
        // require bits, so the absence of ES_NUMBER is checked here.
        for (int id : {IDC_FILE_NAME, IDC_SAT_NAME, IDC_POSITION}) {
            EXPECT_FALSE(GetWindowLongW(form.Control(id), GWL_STYLE) & ES_NUMBER) << id;
        }
    });
}

// A drop-down list whose template height is too small opens with no room for its items.
TEST(Win32Templates, DropDownListsOpenTallEnoughForTheirItems) {
    // Each pair is a combo id and a count of placeholder items to insert before the combo's open
    // list is measured.
    const std::pair<int, int> kCombos[] = {
        {IDC_POL, 3}, {IDC_BAND, 3}, {IDC_LNB_TYPE, 3}, {IDC_DISEQC, 5}, {IDC_OUT_FORMAT, 4}};
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](win32::Win32Form& form) {
        for (const auto& [id, items] : kCombos) {
            for (int i = 0; i < items; ++i) form.InsertComboItem(id, i, "item");
            HWND combo = form.Control(id);
            RECT dropped;
            // The dropped rectangle covers the combo and its open list, both in screen pixels.
            // Subtracting the closed height leaves the list alone, which must hold every item: for
            // example, 5 items of 16 pixels need at least 80.
            SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
            RECT closed;
            GetWindowRect(combo, &closed);
            const auto itemHeight = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
            EXPECT_GE((dropped.bottom - dropped.top) - (closed.bottom - closed.top), items * itemHeight)
                << "combo " << id;
        }
    });
}

// The channel list's frame, the group box around it, by its caption.
HWND GroupBox(HWND dialog, const wchar_t* caption) {
    // Returns the first direct child whose text equals `caption`, in z-order, or null when no
    // child's text matches.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (WindowText(child) == caption) return child;
    }
    return nullptr;
}

// Full of carriers, the list scrolls up and down only: the columns' widths fit beside the
// vertical bar, and the list stays inside its group box.
TEST(Win32Templates, ChannelListFitsItsColumnsWithoutAHorizontalScrollBar) {
    // The four widths sum to 120 + 120 + 40 + 160 = 440 pixels. The 40 rows below are expected to
    // need a vertical bar, checked through the style.
    const std::vector<ListColumn> columns = {{"Carrier_Freq(MHz)", 120, ColumnAlign::Left},
                                             {"Symbol_Rate(kS/s)", 120, ColumnAlign::Left},
                                             {"Pol", 40, ColumnAlign::Left},
                                             {"Oper_Mode", 160, ColumnAlign::Left}};
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](win32::Win32Form& form) {
        form.SetListColumns(IDC_LIST, columns);
        for (int row = 0; row < 40; ++row) form.ListInsert(IDC_LIST, row, std::to_string(10700 + row));
        HWND list = form.Control(IDC_LIST);
        const LONG style = GetWindowLongW(list, GWL_STYLE);
        // A list view sets WS_VSCROLL or WS_HSCROLL in its own style while that bar is shown, so
        // the style tells which bars are visible.
        EXPECT_TRUE(style & WS_VSCROLL);
        EXPECT_FALSE(style & WS_HSCROLL);
        RECT frame;
        RECT inner;
        // Both rectangles are in screen coordinates, so they compare directly. The strict
        // inequalities require a gap between the list and the box on each side.
        GetWindowRect(GroupBox(form.Window(), L"Channel Info:"), &frame);
        GetWindowRect(list, &inner);
        EXPECT_TRUE(inner.left > frame.left && inner.right < frame.right);
    });
}

// The about box's static texts must include AboutDialog's notice, widened from UTF-8, and the
// tool's name line. The menu entry's text is loaded by id from the executable's string table.
TEST(Win32Templates, AboutBoxShowsTheLogicsNoticeAndTheMenuTextIsInTheStringTable) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_ABOUTBOX);
    std::vector<std::wstring> texts;
    rig.Run(dialog, [&](win32::Win32Form& form) { texts = StaticTexts(form.Window()); });
    EXPECT_NE(std::find(texts.begin(), texts.end(), win::Widen(AboutDialog::kNotice)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Veltra VidorUviv Tool"), texts.end());
    // LoadStringW writes at most 127 characters and a terminator into this buffer, so a longer
    // entry would be cut and fail the comparison.
    wchar_t text[128] = {};
    LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, 128);
    EXPECT_STREQ(text, L"&About Veltra VidorUviv Tool.");
}

}  // namespace
}  // namespace veltra::test
