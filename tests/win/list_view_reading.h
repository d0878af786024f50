// What tests read back from a list view beyond what the program reads itself.
#pragma once

#include "ui/controls.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace quorvane::test {

class ListViewReading final : public ListView {
public:
    using ListView::ListView;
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
