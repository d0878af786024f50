// What tests read back from a list view, which the program only fills.
#pragma once

#include "ui/controls.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace quorvane::test {

class ListViewReading final : public ListView {
public:
    using ListView::ListView;
    int ColumnWidth(int column) const { return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
    std::string Cell(int row, int column) const
    {
        char text[512] = {};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    std::string ColumnCaption(int column) const
    {
        char text[128] = {};
        LVCOLUMNA info = {};
        info.mask = LVCF_TEXT;
        info.pszText = text;
        info.cchTextMax = sizeof text;
        Send(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
        return text;
    }
    int ColumnCount() const
    {
        return static_cast<int>(SendMessageA(reinterpret_cast<HWND>(Send(LVM_GETHEADER)), HDM_GETITEMCOUNT, 0, 0));
    }
};

}  // namespace quorvane::test
