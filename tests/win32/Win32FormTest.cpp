// SPDX-License-Identifier: MIT
// The form's operations over the real controls of the program's templates.
#include <gtest/gtest.h>

#include "win32/WinApi.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "ResourceIds.h"
#include "Win32Rig.h"
#include "core/win/WideText.h"
#include "version/BuildVersion.h"

namespace veltra::test {
namespace {

using win32::Win32Form;

// Each SetText raises one change event, whatever the control, in call order. An edit changed by a
// direct WM_SETTEXT, as the GUI driver does, raises exactly one as well.
TEST(Win32Form, EveryTextSetRaisesOneChangeAndAPersonsEditRaisesOneToo) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        // These are UTF-8 bytes. The form takes and returns UTF-8 while the control holds UTF-16,
        // which is checked both ways below.
        const std::string satellite = "Astra 19.2\xC2\xB0" "E \xE2\x80\x93 test";  // degree sign, dash
        form.SetText(IDC_SAT_NAME, satellite);
        form.SetText(IDC_STATUS, "Scanning");
        EXPECT_EQ(dialog.events, (std::vector<std::string>{"text 1031", "text 1020"}));
        EXPECT_EQ(form.GetText(IDC_SAT_NAME), satellite);
        EXPECT_EQ(WindowText(form.Control(IDC_SAT_NAME)), L"Astra 19.2\u00B0E \u2013 test");
        EXPECT_EQ(form.GetText(IDC_STATUS), "Scanning");
        // The log is cleared so the next expectation sees only the event from the direct
        // WM_SETTEXT.
        dialog.events.clear();
        SendMessageW(form.Control(IDC_LOF1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"9751"));
        EXPECT_EQ(dialog.events, (std::vector<std::string>{"text 1024"}));
        EXPECT_EQ(form.GetText(IDC_LOF1), "9751");
    });
}

TEST(Win32Form, ComboItemsGoWhereAskedAndOnlyThePersonsChoiceRaisesAnEvent) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        // Each insert at 0 pushes earlier items down, so "H" then "V" gives V, H. Index 9 on two
        // items appends "ALL" at 2, and -4 is treated as 0, giving first, V, H, ALL.
        form.InsertComboItem(IDC_POL, 0, "H");
        form.InsertComboItem(IDC_POL, 0, "V");
        form.InsertComboItem(IDC_POL, 9, "ALL");   // past the end: appended
        form.InsertComboItem(IDC_POL, -4, "first");  // before the start: first
        HWND pol = form.Control(IDC_POL);
        ASSERT_EQ(SendMessageW(pol, CB_GETCOUNT, 0, 0), 4);
        // CB_GETLBTEXT takes no buffer size; 16 characters hold the longest item here, "first",
        // with its terminator.
        wchar_t item[16];
        const wchar_t* expected[] = {L"first", L"V", L"H", L"ALL"};
        for (int i = 0; i < 4; ++i) {
            SendMessageW(pol, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            EXPECT_STREQ(item, expected[i]);
        }
        // A combo filled by inserts alone has no selection and reads -1. Setting index 7 of 4
        // clears the selection instead of keeping index 2.
        EXPECT_EQ(form.GetComboSelection(IDC_POL), -1);
        form.SetComboSelection(IDC_POL, 2);
        EXPECT_EQ(form.GetComboSelection(IDC_POL), 2);
        form.SetComboSelection(IDC_POL, 7);
        EXPECT_EQ(form.GetComboSelection(IDC_POL), -1);
        EXPECT_TRUE(dialog.events.empty());
        // A CB_SETCURSEL sent by a program raises no CBN_SELCHANGE. The notification a real choice
        // would produce is therefore sent by hand next, and it is the only event logged.
        SendMessageW(pol, CB_SETCURSEL, 3, 0);  // as the GUI driver chooses
        Command(form.Window(), IDC_POL, CBN_SELCHANGE);
        EXPECT_EQ(dialog.events, (std::vector<std::string>{"selection 1017"}));
        EXPECT_EQ(form.GetComboSelection(IDC_POL), 3);
    });
}

const std::vector<ListColumn> kColumns = {
    {"Carrier_Freq(MHz)", 120, ColumnAlign::Left},
    {"Symbol_Rate(kS/s)", 120, ColumnAlign::Left},
    {"Pol", 40, ColumnAlign::Right},
    {"Oper_Mode", 160, ColumnAlign::Center},
};

TEST(Win32Form, ChannelListIsAReportWithGridLinesWholeRowsAndTheGivenColumns) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        // Setting the columns twice must still leave exactly four header items, counted through
        // the list's header control.
        form.SetListColumns(IDC_LIST, kColumns);
        form.SetListColumns(IDC_LIST, kColumns);  // again: replaces, never adds
        HWND list = form.Control(IDC_LIST);
        const auto extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
        EXPECT_EQ(extended & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
                  LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 4);
        // The expected alignments follow kColumns' ColumnAlign, in order. LVCFMT_JUSTIFYMASK drops
        // any other format bits the column carries.
        const int formats[] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
        for (int i = 0; i < 4; ++i) {
            wchar_t title[64] = {};
            LVCOLUMNW column{};
            // LVM_GETCOLUMNW fills only the fields named in mask, and copies the title into the
            // caller's buffer up to cchTextMax characters.
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            column.pszText = title;
            column.cchTextMax = 64;
            SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
            EXPECT_EQ(win::Narrow(title), kColumns[static_cast<std::size_t>(i)].title);
            EXPECT_EQ(column.cx, kColumns[static_cast<std::size_t>(i)].width);
            EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, formats[i]);
        }
    });
}

TEST(Win32Form, ChannelRowsInsertAndReadBackByCell) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        form.SetListColumns(IDC_LIST, kColumns);
        // ListInsert returns the row's final index. Both inserts at 0 give 0, each going before
        // the old first row. Asking for 50 on two rows appends at 2, leaving 10733, 11097, 12604.
        EXPECT_EQ(form.ListInsert(IDC_LIST, 0, "11097"), 0);
        EXPECT_EQ(form.ListInsert(IDC_LIST, 0, "10733"), 0);
        EXPECT_EQ(form.ListInsert(IDC_LIST, 50, "12604"), 2);  // past the end: appended
        // A 300-character cell must read back in full through ListCell.
        const std::string longMode(300, 'M');
        form.ListSetCell(IDC_LIST, 2, 3, longMode);
        form.ListSetCell(IDC_LIST, 1, 2, "H");
        // Row 7 does not exist among 3 rows. The call changes nothing, as the count of 3 and the
        // cells read below show.
        form.ListSetCell(IDC_LIST, 7, 1, "ignored");  // no such row
        EXPECT_EQ(form.ListCount(IDC_LIST), 3);
        EXPECT_EQ(form.ListCell(IDC_LIST, 0, 0), "10733");
        EXPECT_EQ(form.ListCell(IDC_LIST, 1, 2), "H");
        EXPECT_EQ(form.ListCell(IDC_LIST, 2, 3), longMode);
        EXPECT_EQ(form.ListCell(IDC_LIST, 5, 0), "");
        form.SetListSelection(IDC_LIST, 1);
        EXPECT_EQ(form.GetListSelection(IDC_LIST), 1);
        // Row 3 of 3 is past the end. Asking for it leaves no selection, read back as -1.
        form.SetListSelection(IDC_LIST, 3);
        EXPECT_EQ(form.GetListSelection(IDC_LIST), -1);
        form.ListClear(IDC_LIST);
        EXPECT_EQ(form.ListCount(IDC_LIST), 0);
    });
}

// The device list carries the sort style, yet rows stay where they are put: the position is
// the device's place in the walk.
TEST(Win32Form, DeviceListKeepsInsertionOrderAndReportsADoubleClick) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_DEVICES);
    rig.Run(dialog, [&](Win32Form& form) {
        // This list box has LBS_SORT, yet "Alpha", inserted at 1, must stay at 1, where sorting
        // would have put it first. ListInsert places each row by the index given.
        form.ListInsert(IDC_LIST, 0, "Zelvor PCIe Satellite Receiver");
        form.ListInsert(IDC_LIST, 1, "Veltra 3200 DVB-S2 Tuner A");
        form.ListInsert(IDC_LIST, 1, "Alpha");
        EXPECT_EQ(form.ListCount(IDC_LIST), 3);
        EXPECT_EQ(form.ListCell(IDC_LIST, 0, 0), "Zelvor PCIe Satellite Receiver");
        EXPECT_EQ(form.ListCell(IDC_LIST, 1, 0), "Alpha");
        EXPECT_EQ(form.ListCell(IDC_LIST, 2, 0), "Veltra 3200 DVB-S2 Tuner A");
        EXPECT_EQ(form.GetListSelection(IDC_LIST), -1);
        form.SetListSelection(IDC_LIST, 2);
        EXPECT_EQ(form.GetListSelection(IDC_LIST), 2);
        // The double-click notification is sent by hand as a command from the list, and it yields
        // exactly one event.
        Command(form.Window(), IDC_LIST, LBN_DBLCLK);
        EXPECT_EQ(dialog.events, (std::vector<std::string>{"double 1023"}));
        // Clearing the rows also drops the selection made before, so it reads -1.
        form.ListClear(IDC_LIST);
        EXPECT_EQ(form.GetListSelection(IDC_LIST), -1);
    });
}

// LB_GETTEXTLEN counts no terminator, so one more character is allocated. LB_GETTEXT returns the
// count it copied, and the string is cut to that count, dropping the terminator.
std::wstring ShownRow(HWND listBox, int row) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(listBox, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(listBox, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The simulated machine's mark is what a person sees after each device; the logic reads and
// finds the devices by their names alone, and the channel list carries no mark.
TEST(Win32Form, DeviceMarkIsShownAfterEachDeviceButIsNoPartOfItsName) {
    // The mark is set on the host before either dialog runs. It shows after each row of the device
    // list box, while ListCell gives the bare name.
    Win32Rig rig;
    rig.host.SetDeviceMark("  (simulated)");
    RecordingDialog devices(IDD_DEVICES);
    rig.Run(devices, [&](Win32Form& form) {
        form.ListInsert(IDC_LIST, 0, "Veltra Orbiter DVB-S2 Tuner");
        form.ListInsert(IDC_LIST, 1, "Veltra 3200 DVB-S2 Tuner A");
        form.SetListSelection(IDC_LIST, 1);
        // Replacing row 1's text keeps its selection, and the mark is appended again to the new
        // text.
        form.ListSetCell(IDC_LIST, 1, 0, "Veltra 3200 DVB-S2 Tuner B");
        EXPECT_EQ(ShownRow(form.Control(IDC_LIST), 0), L"Veltra Orbiter DVB-S2 Tuner  (simulated)");
        EXPECT_EQ(ShownRow(form.Control(IDC_LIST), 1), L"Veltra 3200 DVB-S2 Tuner B  (simulated)");
        EXPECT_EQ(form.ListCell(IDC_LIST, 1, 0), "Veltra 3200 DVB-S2 Tuner B");
        EXPECT_EQ(form.GetListSelection(IDC_LIST), 1);
    });
    RecordingDialog main(IDD_MAIN);
    rig.Run(main, [&](Win32Form& form) {
        form.SetListColumns(IDC_LIST, kColumns);
        form.ListInsert(IDC_LIST, 0, "11097");
        // The main dialog's list view cell reads exactly as inserted, with no mark.
        EXPECT_EQ(form.ListCell(IDC_LIST, 0, 0), "11097");
    });
}

TEST(Win32Form, StatesLimitsProgressAndCaptionReachTheControls) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        // Enable and Show act on the real window, so IsWindowEnabled agrees with form.IsEnabled,
        // and hiding LOF2 leaves LOF1 visible.
        form.Enable(IDC_OUTPUT, false);
        form.Show(IDC_LOF2, false);
        EXPECT_FALSE(form.IsEnabled(IDC_OUTPUT));
        EXPECT_FALSE(IsWindowEnabled(form.Control(IDC_OUTPUT)));
        EXPECT_FALSE(form.IsVisible(IDC_LOF2));
        EXPECT_TRUE(form.IsVisible(IDC_LOF1));
        form.Show(IDC_LOF2, true);
        EXPECT_TRUE(form.IsVisible(IDC_LOF2));
        form.SetLimit(IDC_FREQ_LOWER, 5);
        // EM_GETLIMITTEXT reads back the limit of 5 characters set through SetLimit.
        EXPECT_EQ(SendMessageW(form.Control(IDC_FREQ_LOWER), EM_GETLIMITTEXT, 0, 0), 5);
        form.SetProgressRange(IDC_PROGRESS, 0, 100);
        // With the range 0 to 100, a position of 93 reads back unchanged. A position of 140 reads
        // as 100, the top of the range.
        form.SetProgress(IDC_PROGRESS, 93);
        EXPECT_EQ(form.Progress(IDC_PROGRESS), 93);
        form.SetProgress(IDC_PROGRESS, 140);
        EXPECT_EQ(form.Progress(IDC_PROGRESS), 100);
        form.SetCaption("Veltra 3200 DVB-S2 Tuner A(1) - Version:" + std::string(kBuildVersion));
        EXPECT_EQ(WindowText(form.Window()), L"Veltra 3200 DVB-S2 Tuner A(1) - Version:" + win::Widen(kBuildVersion));
    });
}

// The focus moves on from a control that is disabled under it, so Enter and Tab still work.
TEST(Win32Form, DisablingTheFocusedControlHandsTheFocusOn) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        form.Focus(IDC_FREQ_LOWER, true);
        ASSERT_EQ(GetFocus(), form.Control(IDC_FREQ_LOWER));
        // Disabling the focused edit must move the focus to another child of the dialog, not leave
        // it on the disabled edit or outside the dialog.
        form.Enable(IDC_FREQ_LOWER, false);
        EXPECT_NE(GetFocus(), form.Control(IDC_FREQ_LOWER));
        EXPECT_TRUE(IsChild(form.Window(), GetFocus()));
    });
}

// Enabling the default button gives it the focus only when no control a person uses has it.
TEST(Win32Form, EnablingTheDefaultButtonLeavesTheFocusOfAControlInUse) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_DEVICES);
    rig.Run(dialog, [&](Win32Form& form) {
        // The focus is put on the list without selecting text. Turning OK off and on again must
        // leave it there, since a control in use holds it.
        form.Focus(IDC_LIST, false);
        form.Enable(IDOK, false);
        form.Enable(IDOK, true);
        EXPECT_EQ(GetFocus(), form.Control(IDC_LIST));
    });
}

TEST(Win32Form, FocusWithSelectAllSelectsTheWholeField) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_MAIN);
    rig.Run(dialog, [&](Win32Form& form) {
        // ES_NUMBER filters only typed keys, so the non-digit gets in through SetText. With the
        // caret first placed at 1, Focus with select-all must still select from 0 to 4, the
        // field's full length.
        form.SetText(IDC_LOF1, "97x0");
        HWND lof1 = form.Control(IDC_LOF1);
        SendMessageW(lof1, EM_SETSEL, 1, 1);
        form.Focus(IDC_LOF1, true);
        DWORD start = 0;
        DWORD end = 0;
        // EM_GETSEL writes the selection's start and end through the two pointers.
        SendMessageW(lof1, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(GetFocus(), lof1);
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 4u);
    });
}

// An id the template lacks reads as empty and ignores changes.
TEST(Win32Form, ControlsTheTemplateLacksReadAsEmpty) {
    Win32Rig rig;
    RecordingDialog dialog(IDD_ABOUTBOX);
    rig.Run(dialog, [&](Win32Form& form) {
        // IDC_FREQ_LOWER belongs to the main template, not the about box. Every setter below must
        // do nothing, and each getter must return its empty value: "", -1, 0 or false.
        constexpr int kMissing = IDC_FREQ_LOWER;
        form.InsertComboItem(kMissing, 0, "x");
        form.SetComboSelection(kMissing, 0);
        form.ListInsert(kMissing, 0, "x");
        form.SetListColumns(kMissing, kColumns);
        form.SetProgress(kMissing, 50);
        form.Enable(kMissing, true);
        form.Focus(kMissing, true);
        EXPECT_EQ(form.GetText(kMissing), "");
        EXPECT_EQ(form.GetComboSelection(kMissing), -1);
        EXPECT_EQ(form.ListCount(kMissing), 0);
        EXPECT_EQ(form.GetListSelection(kMissing), -1);
        EXPECT_FALSE(form.IsEnabled(kMissing));
        EXPECT_FALSE(form.IsVisible(kMissing));
    });
}

}  // namespace
}  // namespace veltra::test
