// Driving quorvane.exe from another process: waiting for its windows and
// finding their controls.
#pragma once

#include <windows.h>

namespace quorvane::test {

inline constexpr DWORD kPatienceMs = 20000;

// Asks `probe` until it gives something, for kPatienceMs at most.
template <typename Probe>
auto WaitFor(Probe probe) -> decltype(probe())
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (auto found = probe()) return found;
        if (GetTickCount() - start > kPatienceMs) return {};
        Sleep(50);
    }
}

struct ChildSearch {
    int id;
    HWND found;
};

inline BOOL CALLBACK MatchChildId(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<ChildSearch*>(data);
    if (GetDlgCtrlID(child) != search->id) return TRUE;
    search->found = child;
    return FALSE;
}

// Any descendant with that id, panels included.
inline HWND FindChild(HWND parent, int id)
{
    ChildSearch search{id, nullptr};
    EnumChildWindows(parent, MatchChildId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline HWND VisibleWindow(const char* className, const char* caption)
{
    HWND found = FindWindowA(className, caption);
    return found && IsWindowVisible(found) ? found : nullptr;
}

}  // namespace quorvane::test
