// SPDX-License-Identifier: MIT
#pragma once

#include "win32/WinApi.h"

#include <string>
#include <vector>

#include "core/Form.h"

namespace veltra::win32 {

// The list operations of the form over either list the templates use: a list box (the device
// list) or a list view in report mode (the channel list). Rows of a list box have one cell.
// A missing control reads as an empty list and ignores changes. A list box may show a mark
// after each row (the simulated devices' "  (simulated)"); the rows' texts never include it.
class ListControl {
public:
    explicit ListControl(HWND control, std::wstring listBoxMark = {});

    void SetColumns(const std::vector<ListColumn>& columns);
    int Count() const;
    int Insert(int index, const std::string& text);
    void SetCell(int row, int column, const std::string& text);
    std::string Cell(int row, int column) const;
    void Clear();
    int Selection() const;
    void Select(int row);

private:
    bool ValidRow(int row) const { return row >= 0 && row < Count(); }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;
    std::wstring Shown(const std::string& text) const;
    int ScaledWidth(int width) const;
    std::string BoxRow(int row) const;

    HWND m_control;
    std::wstring m_mark;
    bool m_listView;
    bool m_listBox;
};

}  // namespace veltra::win32
