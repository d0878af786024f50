// Thin views of the controls we use. They hold only the window handle: the
// control itself stays the one place its state lives.
#pragma once

#include "ui/tool_tips.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace quorvane {

// Sizes the buffer one past the reported length to hold the terminator, then trims it to the count
// GetWindowTextA actually copied. For example, "OK" gets a 3-byte buffer and is cut back to 2
// characters, and an empty text comes back as "".
inline std::string WindowText(HWND window)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Keeps only the handle, so every read asks the window itself and two views of one handle always
// agree. The methods are const because they leave the view unchanged even when they change the
// control.
class Control {
public:
    explicit Control(HWND window) : window_(window) {}
    HWND Handle() const { return window_; }
    std::string Text() const { return WindowText(window_); }
    void SetText(const std::string& text) const { SetWindowTextA(window_, text.c_str()); }
    bool Enabled() const { return IsWindowEnabled(window_) != FALSE; }
    void Enable(bool enabled) const { EnableWindow(window_, enabled); }
    bool Visible() const { return IsWindowVisible(window_) != FALSE; }
    void Show(bool shown) const { ShowWindow(window_, shown ? SW_SHOW : SW_HIDE); }

protected:
    // Every typed wrapper below goes through this one synchronous SendMessageA. It returns only
    // once the control has handled the message, and it hands back the raw LRESULT for the caller
    // to interpret.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(window_, message, wParam, lParam);
    }

private:
    HWND window_;
};

// Push buttons, option buttons and check boxes.
class Button : public Control {
public:
    using Control::Control;
    // A check box in the indeterminate state reads as unchecked, because only BST_CHECKED counts.
    bool Checked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
    // Because the message is sent, not posted, this returns only after the button's owner has
    // handled the click. If that handler opens a modal window, the call blocks until it closes.
    void Click() const { Send(BM_CLICK); }
};

class Edit : public Control {
public:
    using Control::Control;
    void SetLimit(int characters) const { Send(EM_SETLIMITTEXT, static_cast<WPARAM>(characters)); }
    // A start of 0 and an end of -1 select the whole text.
    void SelectAll() const { Send(EM_SETSEL, 0, -1); }
};

class ComboBox : public Control {
public:
    using Control::Control;
    void Add(const std::string& item) const { Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())); }
    void Clear() const { Send(CB_RESETCONTENT); }
    int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    // Returns -1 (CB_ERR) when no item is selected.
    int Selected() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    void Select(int index) const { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }
    // Asks for the length first, so a bad index (CB_ERR) or an empty item yields "" without
    // copying anything. The buffer gets one extra byte for the terminator and is trimmed to the
    // count copied, so "Ethernet" uses 9 bytes and returns 8 characters.
    std::string Item(int index) const
    {
        const auto item = static_cast<WPARAM>(index);
        const LRESULT length = Send(CB_GETLBTEXTLEN, item);
        if (length <= 0) return {};
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        const LRESULT copied = Send(CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        return text;
    }
};

class TabStrip : public Control {
public:
    using Control::Control;
    void Add(int index, const char* caption) const
    {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(caption);
        Send(TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    int Count() const { return static_cast<int>(Send(TCM_GETITEMCOUNT)); }
    int Selected() const { return static_cast<int>(Send(TCM_GETCURSEL)); }
    void Select(int index) const { Send(TCM_SETCURSEL, static_cast<WPARAM>(index)); }
    HWND ToolTips() const { return reinterpret_cast<HWND>(Send(TCM_GETTOOLTIPS)); }
    // Windows' strip makes a tool for each tab; Wine's makes none, so one is
    // added where it is missing.
    void SetToolTip(int index, const char* text) const
    {
        // The tool is keyed by the strip's handle and the tab index. Its rectangle is the tab
        // header's rectangle at the time of the call, so later resizing of the tabs is not
        // followed.
        TTTOOLINFOA tool = ToolRecord(Handle(), static_cast<UINT_PTR>(index));
        Send(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tool.rect));
        PutToolTip(ToolTips(), tool, text);
    }
    // The area below the headers, in the tab strip's client coordinates.
    RECT DisplayArea() const
    {
        RECT area;
        GetClientRect(Handle(), &area);
        // FALSE makes the control shrink the client rectangle to the page area inside the borders
        // and below the headers.
        Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        return area;
    }
};

class Trackbar : public Control {
public:
    using Control::Control;
    // The minimum is set without redrawing and the maximum with a redraw, so the control repaints
    // once.
    void SetRange(int low, int high) const { Send(TBM_SETRANGEMIN, FALSE, low), Send(TBM_SETRANGEMAX, TRUE, high); }
    int Position() const { return static_cast<int>(Send(TBM_GETPOS)); }
    void SetPosition(int position) const { Send(TBM_SETPOS, TRUE, position); }
    void SetTickSpacing(int spacing) const { Send(TBM_SETTICFREQ, static_cast<WPARAM>(spacing)); }
    void SetPageStep(int step) const { Send(TBM_SETPAGESIZE, 0, step); }
};

class UpDown : public Control {
public:
    using Control::Control;
    // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, which is
    // why high comes first here.
    void SetRange(int low, int high) const { Send(UDM_SETRANGE, 0, MAKELPARAM(high, low)); }
    // The low word holds the position and the high word an error flag, which is dropped here.
    int Position() const { return LOWORD(Send(UDM_GETPOS)); }
    void SetPosition(int position) const { Send(UDM_SETPOS, 0, MAKELPARAM(position, 0)); }
    // The box whose keys Up and Down work the arrows too.
    void SetBuddy(HWND box) const { Send(UDM_SETBUDDY, reinterpret_cast<WPARAM>(box)); }
    // One step per click or repeat, however long the arrow is held.
    void SetSingleSteps() const
    {
        // This is a single acceleration entry with zero seconds and an increment of 1, so every
        // step moves by one from the start.
        UDACCEL step = {0, 1};
        Send(UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
    }
};

// A list view in report view.
class ListView : public Control {
public:
    using Control::Control;
    void AddColumn(int index, const char* caption, int width) const
    {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>(caption);
        column.cx = width;
        Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
    }
    int ColumnWidth(int column) const { return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
    void SetColumnWidth(int column, int width) const { Send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width); }
    // Pixels the text takes in the list's font, without the cell's margins.
    int TextWidth(const std::string& text) const
    {
        // Measures the text only. A column needs this width plus its own padding to show the text
        // uncut.
        return static_cast<int>(Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // Full-row selection where the list knows it (comctl32 4.70 on); ignored before.
    void SelectWholeRows() const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT); }
    void Clear() const { Send(LVM_DELETEALLITEMS); }
    int Count() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    // Adds a row at the end; returns its index.
    int AddRow(const std::string& first) const
    {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        // Setting the index to the current count places the row after all the others. The returned
        // index is -1 if the insert fails.
        item.iItem = Count();
        item.pszText = const_cast<char*>(first.c_str());
        return static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }
    void SetCell(int row, int column, const std::string& text) const
    {
        // Sub-item 0 is the first column, the one AddRow fills.
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = const_cast<char*>(text.c_str());
        Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    std::string Cell(int row, int column) const
    {
        // Uses a fixed 512-byte buffer, so longer cell text comes back cut short at that size.
        char text[512] = {};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
};

}  // namespace quorvane
