#include "ui/dialog_keys.h"

#include <cctype>
#include <utility>
#include <vector>

namespace quorvane {

namespace {

char MnemonicOf(HWND control)
{
    char text[256];
    const int length = GetWindowTextA(control, text, sizeof text);
    for (int i = 0; i + 1 < length; ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;  // "&&" is a literal ampersand
    }
    return 0;
}

// The BS_ type of a button control, or -1 for any other control.
LONG ButtonType(HWND control)
{
    char className[16];
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "Button") != 0) return -1;
    return GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
}

bool TakesMnemonics(HWND control)
{
    const LONG type = ButtonType(control);
    return type >= 0 && type != BS_GROUPBOX;
}

bool IsPushButton(HWND control)
{
    const LONG type = ButtonType(control);
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsAutoOption(HWND control) { return ButtonType(control) == BS_AUTORADIOBUTTON; }

bool IsDefaultLook(HWND button) { return (GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

BOOL CALLBACK DrawAsDefaultIfChosen(HWND control, LPARAM chosen)
{
    if (!IsPushButton(control)) return TRUE;
    const bool wanted = control == reinterpret_cast<HWND>(chosen);
    if (wanted == IsDefaultLook(control)) return TRUE;
    const auto style = static_cast<WPARAM>(GetWindowLongA(control, GWL_STYLE) & 0xFFFF & ~BS_TYPEMASK);
    SendMessageA(control, BM_SETSTYLE, style | (wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
    return TRUE;
}

// Children come in Tab order; the focus's place in it is kept too.
struct ChildSearch {
    char letter;
    HWND focus;
    std::vector<std::pair<int, HWND>> matches;  // place in Tab order, control
    int focusOrder = -1;
    int seen = 0;
};

BOOL CALLBACK CollectMnemonic(HWND control, LPARAM data)
{
    auto* search = reinterpret_cast<ChildSearch*>(data);
    const int order = search->seen++;
    if (control == search->focus) search->focusOrder = order;
    if (IsWindowVisible(control) && IsWindowEnabled(control) && TakesMnemonics(control) &&
        MnemonicOf(control) == search->letter)
        search->matches.emplace_back(order, control);
    return TRUE;
}

}  // namespace

bool DialogKeys::PreTranslate(HWND dialog, const MSG& message)
{
    return CycleSharedMnemonic(dialog, message) || StepThroughOptionGroup(dialog, message);
}

void DialogKeys::AfterMessage(HWND dialog, const MSG& message, HWND defaultButton)
{
    const bool input = (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
                       (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST);
    if (input) RememberFocus(dialog);
    ShowDefaultButton(dialog, defaultButton);
}

bool DialogKeys::Activated(HWND dialog, bool active)
{
    if (!active) RememberFocus(dialog);
    return active;
}

void DialogKeys::RememberFocus(HWND dialog)
{
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) lastFocus_ = focus;
}

// Wine's dialog manager loses the focus when the window is activated again
// after a minimise or another window; Windows keeps it. Make both keep it.
void DialogKeys::RestoreFocus(HWND dialog)
{
    if (GetActiveWindow() != dialog || !lastFocus_ || GetFocus() == lastFocus_) return;
    if (IsChild(dialog, lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_))
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(lastFocus_), TRUE);
}

void DialogKeys::SetDefaultButton(HWND dialog, int id, HWND button)
{
    defaultButton_ = id;
    SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(id), 0);
    ShowDefaultButton(dialog, button);
}

// A push button with the focus is drawn as the default, else the window's
// default button is. Wine's dialog manager does not find a default button
// inside a panel, so this keeps the look right on both systems.
void DialogKeys::ShowDefaultButton(HWND dialog, HWND defaultButton)
{
    HWND focus = GetFocus();
    HWND chosen = focus && IsChild(dialog, focus) && IsPushButton(focus) ? focus : defaultButton;
    if (chosen == shownDefault_ && (!chosen || IsDefaultLook(chosen))) return;
    shownDefault_ = chosen;
    EnumChildWindows(dialog, DrawAsDefaultIfChosen, reinterpret_cast<LPARAM>(chosen));
}

void DialogKeys::Forget()
{
    lastFocus_ = nullptr;
    shownDefault_ = nullptr;
}

bool CycleSharedMnemonic(HWND dialog, const MSG& message)
{
    if (!dialog || message.message != WM_SYSCHAR || !IsChild(dialog, message.hwnd)) return false;
    ChildSearch search{static_cast<char>(std::toupper(static_cast<int>(message.wParam & 0xFF))), GetFocus(), {}, -1};
    EnumChildWindows(dialog, CollectMnemonic, reinterpret_cast<LPARAM>(&search));
    if (search.matches.size() < 2) return false;
    // The first one after the focus, in Tab order, round to the start.
    HWND next = search.matches.front().second;
    for (const auto& [order, control] : search.matches)
        if (order > search.focusOrder) {
            next = control;
            break;
        }
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    return true;
}

bool StepThroughOptionGroup(HWND dialog, const MSG& message)
{
    if (!dialog || message.message != WM_KEYDOWN) return false;
    const bool back = message.wParam == VK_UP || message.wParam == VK_LEFT;
    if (!back && message.wParam != VK_DOWN && message.wParam != VK_RIGHT) return false;
    HWND focus = GetFocus();
    if (focus != message.hwnd || !IsChild(dialog, focus) || !IsAutoOption(focus)) return false;
    // The group wraps round; disabled and hidden controls are passed over.
    HWND next = focus;
    for (int steps = 0; steps < 256; ++steps) {
        next = GetNextDlgGroupItem(GetParent(focus), next, back);
        if (!next || next == focus || IsAutoOption(next)) break;
    }
    if (!next || next == focus || !IsAutoOption(next)) return false;
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    if (SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageA(next, BM_CLICK, 0, 0);
    return true;
}

}  // namespace quorvane
