#include "ui/work_area.h"

namespace quorvane {

RECT WorkArea()
{
    RECT work;
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

void KeepInsideWorkArea(HWND window)
{
    const RECT work = WorkArea();
    RECT place;
    GetWindowRect(window, &place);
    auto inside = [](LONG start, LONG end, LONG low, LONG high) {
        if (end > high) start -= end - high;
        return start < low ? low : start;
    };
    const LONG left = inside(place.left, place.right, work.left, work.right);
    const LONG top = inside(place.top, place.bottom, work.top, work.bottom);
    if (left != place.left || top != place.top)
        SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quorvane
