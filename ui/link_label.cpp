#include "ui/link_label.h"

#include "platform/handles.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/tool_tips.h"
#include "ui/wait_cursor.h"

#include <commctrl.h>

namespace quorvane {

namespace {

constexpr UINT_PTR kTextTool = 1;

struct LinkState {
    std::string url = kLinkDefaultUrl;
    bool showToolTip = false;
    HFONT font = nullptr;  // given by the container, or the dialog font
    FontHandle underlined;
    SIZE text = {0, 0};
    HWND toolTips = nullptr;
    PageOpener* pages = nullptr;
    MessageBoxes* messages = nullptr;
    LinkLabelEvents* events = nullptr;
};

LinkState& StateOf(HWND window) { return *reinterpret_cast<LinkState*>(GetWindowLongPtrA(window, 0)); }

HFONT TextFont(const LinkState& state) { return state.font ? state.font : DialogFont(); }

void UseFont(LinkState& state, HFONT font)
{
    state.font = font;
    LOGFONTA look = {};
    GetObjectA(TextFont(state), sizeof look, &look);
    look.lfUnderline = TRUE;
    state.underlined.Reset(CreateFontIndirectA(&look));
}

TTTOOLINFOA TextTool(HWND window) { return ToolRecord(window, kTextTool); }

bool HasTextTool(HWND window, const LinkState& state)
{
    TTTOOLINFOA tool = TextTool(window);
    return state.toolTips && SendMessageA(state.toolTips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool));
}

// The tip shows the address only while ShowToolTip is on.
void UpdateToolTip(HWND window, LinkState& state)
{
    TTTOOLINFOA tool = TextTool(window);
    if (!state.showToolTip) {
        if (HasTextTool(window, state)) SendMessageA(state.toolTips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    if (!state.toolTips) state.toolTips = CreateToolTips(window);
    tool.rect = {0, 0, state.text.cx, state.text.cy};
    PutToolTip(state.toolTips, tool, state.url.c_str());
}

// The text's area is exactly as large as the text, measured in the font
// without its underline.
void MeasureText(HWND window, LinkState& state)
{
    const std::string text = WindowText(window);
    {
        const WindowDc dc(window);
        Selection font(dc.Get(), TextFont(state));
        if (!GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &state.text))
            state.text = {0, 0};
    }
    UpdateToolTip(window, state);
    InvalidateRect(window, nullptr, TRUE);
}

POINT PointOf(LPARAM position) { return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))}; }

bool OverText(HWND window, POINT point)
{
    const RECT area = LinkLabel(window).TextArea();
    return PtInRect(&area, point) != FALSE;
}

void Paint(HWND window, const LinkState& state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    {
        Selection font(dc, state.underlined ? static_cast<HGDIOBJ>(state.underlined.Get()) : TextFont(state));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetBkMode(dc, TRANSPARENT);
        const std::string text = WindowText(window);
        TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
        if (GetFocus() == window && state.text.cx > 0) {
            const RECT area = {0, 0, state.text.cx, state.text.cy};
            DrawFocusRect(dc, &area);
        }
    }
    EndPaint(window, &paint);
}

HCURSOR HandCursor()
{
    // Windows 95 and NT4 have no hand; the arrow stays there.
    static const HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
    return hand;
}

LRESULT CALLBACK LinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(new LinkState)); break;
    case WM_NCDESTROY: delete reinterpret_cast<LinkState*>(SetWindowLongPtrA(window, 0, 0)); break;
    case WM_CREATE: {
        LinkState& state = StateOf(window);
        UseFont(state, nullptr);
        // Made without a text, a link starts as a newly placed one does.
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (!create->lpszName || !*create->lpszName) SetWindowTextA(window, kLinkDefaultText);
        MeasureText(window, state);
        return 0;
    }
    case WM_DESTROY:
        if (HWND tips = StateOf(window).toolTips) DestroyWindow(tips);
        break;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        MeasureText(window, StateOf(window));
        return result;
    }
    case WM_SETFONT:
        UseFont(StateOf(window), reinterpret_cast<HFONT>(wParam));
        MeasureText(window, StateOf(window));
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(TextFont(StateOf(window)));
    case WM_PAINT: Paint(window, StateOf(window)); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_SETCURSOR: {
        POINT point;
        GetCursorPos(&point);
        MapWindowPoints(nullptr, window, &point, 1);
        if (HCURSOR hand = HandCursor(); hand && OverText(window, point)) {
            SetCursor(hand);
            return TRUE;
        }
        break;
    }
    // Only the left button opens; the other buttons do nothing at all.
    case WM_LBUTTONDOWN:
        if (!OverText(window, PointOf(lParam))) return 0;
        SetFocus(window);
        LinkLabel(window).GoToUrl();
        return 0;
    // Enter reaches the link only because it asks for it; a held key opens once.
    case WM_GETDLGCODE: {
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
        return 0;
    }
    case WM_KEYDOWN:
        if ((wParam == VK_RETURN || wParam == VK_SPACE) && !(lParam & (1L << 30))) {
            LinkLabel(window).GoToUrl();
            return 0;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void LinkLabel::RegisterWindowClass()
{
    RegisterClassOnce(kLinkLabelClass, LinkProc, sizeof(LONG_PTR), GetSysColorBrush(COLOR_BTNFACE));
}

std::string LinkLabel::Text() const { return WindowText(window_); }

void LinkLabel::SetText(const std::string& text) const { SetWindowTextA(window_, text.c_str()); }

std::string LinkLabel::Url() const { return StateOf(window_).url; }

void LinkLabel::SetUrl(const std::string& url) const
{
    LinkState& state = StateOf(window_);
    state.url = url;
    UpdateToolTip(window_, state);
}

bool LinkLabel::ShowToolTip() const { return StateOf(window_).showToolTip; }

void LinkLabel::SetShowToolTip(bool shown) const
{
    LinkState& state = StateOf(window_);
    state.showToolTip = shown;
    UpdateToolTip(window_, state);
}

RECT LinkLabel::TextArea() const
{
    const SIZE text = StateOf(window_).text;
    return {0, 0, text.cx, text.cy};
}

HWND LinkLabel::ToolTips() const { return StateOf(window_).toolTips; }

void LinkLabel::Connect(PageOpener& pages, MessageBoxes& messages, LinkLabelEvents* events) const
{
    LinkState& state = StateOf(window_);
    state.pages = &pages;
    state.messages = &messages;
    state.events = events;
}

void LinkLabel::GoToUrl() const
{
    LinkState& state = StateOf(window_);
    std::string url = state.url;
    bool cancel = false;
    if (state.events) state.events->OnGoToUrl(url, cancel);
    if (cancel) return;

    static ShellPageOpener shell;
    static SystemMessageBoxes boxes;
    PageOpener& pages = state.pages ? *state.pages : shell;
    MessageBoxes& messages = state.messages ? *state.messages : boxes;
    long error = 0;
    {
        const WaitCursor wait;
        error = pages.Open(window_, url);
    }
    if (error != 0)
        messages.Show(window_,
                      "Unable to load '" + url + "' : " + ErrorText(error) + " (Error " + std::to_string(error) + ")",
                      kProgramTitle, MB_OK);
}

}  // namespace quorvane
