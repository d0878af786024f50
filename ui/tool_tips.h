// Tool tips for controls and for areas of a window.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace quorvane {

// A tool-tip window for the tools of `owner`, shown even when it is inactive.
HWND CreateToolTips(HWND owner);
// The record of one tool: a control when `flags` holds TTF_IDISHWND (`id`
// is then the control), else an area of `window` named by `id`.
TTTOOLINFOA ToolRecord(HWND window, UINT_PTR id, UINT flags = 0);
// Gives the tool its text (and area), adding it to `tips` the first time.
void PutToolTip(HWND tips, TTTOOLINFOA tool, const char* text);

}  // namespace quorvane
