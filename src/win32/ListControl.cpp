// SPDX-License-Identifier: MIT
#include "win32/ListControl.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "win32/ControlKind.h"
#include "core/win/WideText.h"

namespace veltra::win32 {
namespace {

// Left, and any value outside the three cases, falls through to LVCFMT_LEFT.
int ColumnFormat(ColumnAlign align) {
    switch (align) {
        case ColumnAlign::Right: return LVCFMT_RIGHT;
        case ColumnAlign::Center: return LVCFMT_CENTER;
        case ColumnAlign::Left: break;
    }
    return LVCFMT_LEFT;
}

}  // namespace

// The kind is read once, here: a null handle or any other kind of control leaves both flags false,
// so reads return empty or -1 and changes do nothing.
ListControl::ListControl(HWND control, std::wstring listBoxMark)
    : m_control(control),
      m_mark(std::move(listBoxMark)),
      m_listView(KindOf(control) == ControlKind::ListView),
      m_listBox(KindOf(control) == ControlKind::ListBox) {}

LRESULT ListControl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(m_control, message, wParam, lParam);
}

// Column widths are pixels at 96 dots per inch: the program declares itself aware of the
// screen's resolution, so the widths grow with it as the dialog's text does.
int ListControl::ScaledWidth(int width) const {
    HDC screen = GetDC(m_control);
    // If the screen's device context cannot be had, 96 is assumed and widths are left as given.
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(m_control, screen);
    // Worked case: width 100 at 144 dpi gives MulDiv(100, 144, 96) = 150 pixels.
    return MulDiv(width, dpi > 0 ? dpi : 96, 96);
}

// Grid lines and whole-row selection come with the columns: the logic asks for both at once.
void ListControl::SetColumns(const std::vector<ListColumn>& columns) {
    if (!m_listView) return;
    const DWORD style = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, style, style);
    // Column 0 is deleted until the call fails, so new columns replace the old ones rather than
    // follow them.
    while (Send(LVM_DELETECOLUMN, 0, 0)) {
    }
    int index = 0;
    for (const ListColumn& column : columns) {
        std::wstring title = win::Widen(column.title);
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        item.fmt = ColumnFormat(column.align);
        item.cx = ScaledWidth(column.width);
        // The pointer is into `title`, which lives until after the insert below has copied it.
        item.pszText = title.data();
        item.iSubItem = index;
        Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        ++index;
    }
}

int ListControl::Count() const {
    if (m_listView) return static_cast<int>(Send(LVM_GETITEMCOUNT, 0, 0));
    // LB_GETCOUNT reports an error as a negative value; max turns that into an empty list.
    if (m_listBox) return std::max(0, static_cast<int>(Send(LB_GETCOUNT, 0, 0)));
    return 0;
}

std::wstring ListControl::Shown(const std::string& text) const {
    // Only list box rows carry the mark; list view cells get the bare text.
    return m_listBox ? win::Widen(text) + m_mark : win::Widen(text);
}

// A list box row's text without the mark.
std::string ListControl::BoxRow(int row) const {
    const auto length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length <= 0) return "";
    // LB_GETTEXTLEN leaves out the terminating zero, hence the extra character.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = Send(LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    // The mark is cut only when the row really ends with it, so a row without it comes back whole.
    if (!m_mark.empty() && text.size() >= m_mark.size() &&
        text.compare(text.size() - m_mark.size(), m_mark.size(), m_mark) == 0) {
        text.resize(text.size() - m_mark.size());
    }
    return win::Narrow(text);
}

// A list box inserts at the index even when it carries the sort style; past the end appends.
int ListControl::Insert(int index, const std::string& text) {
    std::wstring wide = Shown(text);
    // An index below zero inserts first; one past the row count appends, e.g. 10 in a 3-row list
    // inserts at 3.
    const int at = std::clamp(index, 0, Count());
    if (m_listBox) {
        const auto row = Send(LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(wide.c_str()));
        // LB_ERR and LB_ERRSPACE are negative, both reported as -1.
        return row < 0 ? -1 : static_cast<int>(row);
    }
    if (!m_listView) return -1;
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = at;
    item.pszText = wide.data();
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListControl::SetCell(int row, int column, const std::string& text) {
    if (!ValidRow(row) || column < 0) return;
    std::wstring wide = Shown(text);
    if (m_listBox) {
        if (column != 0) return;
        // A list box cannot change a row's text: the row is deleted and inserted again at the same
        // index, which drops its selection, so a selected row is selected again.
        const int selection = Selection();
        Send(LB_DELETESTRING, static_cast<WPARAM>(row), 0);
        Send(LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(wide.c_str()));
        if (selection == row) Select(row);
        return;
    }
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    Send(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string ListControl::Cell(int row, int column) const {
    if (!ValidRow(row) || column < 0) return "";
    if (m_listBox) return column == 0 ? BoxRow(row) : "";
    // The list view copies at most the buffer it is given: grow it until the text fits.
    for (std::size_t size = 256;; size *= 4) {
        std::wstring text(size, L'\0');
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(size);
        const auto copied = static_cast<std::size_t>(
            Send(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        // A copy that leaves a spare character fitted whole; at 65536 whatever was copied is
        // returned, so the loop always ends.
        if (copied + 1 < size || size >= 65536) {
            text.resize(std::min(copied, size));
            return win::Narrow(text);
        }
    }
}

void ListControl::Clear() {
    // Each list kind has its own message; with neither flag set nothing is sent.
    if (m_listView) Send(LVM_DELETEALLITEMS, 0, 0);
    if (m_listBox) Send(LB_RESETCONTENT, 0, 0);
}

int ListControl::Selection() const {
    if (m_listView) {
        // Searching from -1 finds the first selected item, or gives -1 when none is.
        return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    if (m_listBox) {
        const auto selection = Send(LB_GETCURSEL, 0, 0);
        return selection == LB_ERR ? -1 : static_cast<int>(selection);
    }
    return -1;
}

// A row outside the list clears the selection.
void ListControl::Select(int row) {
    const int target = ValidRow(row) ? row : -1;
    if (m_listBox) {
        // A target of -1 clears the list box's selection.
        Send(LB_SETCURSEL, static_cast<WPARAM>(target), 0);
        return;
    }
    if (!m_listView) return;
    LVITEMW clear{};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Item -1 applies the state to every row; the zero state clears selection and focus from all
    // of them.
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
    if (target < 0) return;
    LVITEMW state{};
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&state));
    // FALSE asks for the row to be scrolled fully into view.
    Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(target), FALSE);
}

}  // namespace veltra::win32
