#include "ui/layout.h"

#include "ui/controls.h"
#include "ui/image_button.h"
#include "ui/mouse_press.h"
#include "ui/picture.h"
#include "ui/tool_tips.h"
#include "ui/twips.h"
#include "ui/work_area.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace quorvane {

namespace {

constexpr char kImageClass[] = "QuorvaneImage";
constexpr char kIconClass[] = "QuorvaneIcon";
constexpr char kLineClass[] = "QuorvaneLine";
// The drop-down part of a combo box is part of its window height.
constexpr int kComboListTwips = 2400;

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// Draws its bitmap stretched to the whole client area.
LRESULT CALLBACK ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const auto id = reinterpret_cast<INT_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        HBITMAP bitmap = BitmapHandle(static_cast<HBITMAP>(LoadImageA(Instance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP,
                                                                      0, 0, LR_DEFAULTCOLOR)))
                             .HandOver();
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(bitmap));
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        DrawPicture(dc, reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, 0)), client);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY: BitmapHandle::TakeBack(reinterpret_cast<HBITMAP>(SetWindowLongPtrA(window, 0, 0))); return 0;
    // What lies on the picture talks to the window, as if the picture were not there.
    case WM_CTLCOLORSTATIC:
    case WM_COMMAND: return SendMessageA(GetParent(window), message, wParam, lParam);
    // A click (left or right button, pressed and released over the picture)
    // reaches the parent as a button's would.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: BeginPress(window); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (GetCapture() != window) return 0;
        if (EndPressOver(window, lParam))
            SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                         reinterpret_cast<LPARAM>(window));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Draws its icon at its own size from the top-left corner, as a picture box
// shows one. Icons loaded by LoadIcon are shared and never destroyed.
LRESULT CALLBACK IconProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const auto id = reinterpret_cast<INT_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(LoadIconA(Instance(), MAKEINTRESOURCEA(id))));
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (auto icon = reinterpret_cast<HICON>(GetWindowLongPtrA(window, 0))) DrawIcon(dc, 0, 0, icon);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterControlClasses()
{
    RegisterImageButtonClass();
    RegisterClassOnce(kImageClass, ImageProc, sizeof(LONG_PTR), GetSysColorBrush(COLOR_BTNFACE));
    RegisterClassOnce(kIconClass, IconProc, sizeof(LONG_PTR), GetSysColorBrush(COLOR_BTNFACE));
    // A line is a window one pixel thick, filled with the 3-D highlight colour.
    RegisterClassOnce(kLineClass, DefWindowProcA, 0, GetSysColorBrush(COLOR_3DHILIGHT));
}

struct Style {
    const char* className;
    DWORD style;
    DWORD exStyle = 0;
};

Style StyleOf(const ControlRow& row)
{
    const unsigned options = row.options;
    switch (row.kind) {
    case Kind::Label:
        return {"STATIC", static_cast<DWORD>((options & kCentered ? SS_CENTER : SS_LEFT) |
                                             (options & kMnemonic ? 0u : SS_NOPREFIX))};
    case Kind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    // Only the chosen option of a group is a tab stop (FirstOfGroupWithoutChoice);
    // the button itself moves the stop as the choice changes.
    case Kind::Option: return {"BUTTON", BS_AUTORADIOBUTTON | (options & kChecked ? WS_TABSTOP : 0u)};
    case Kind::CheckBox: return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
    // Beneath every other control (BuildControls), a frame draws only where none of them lies.
    case Kind::Frame: return {"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS};
    case Kind::TextBox:
        return {"EDIT",
                ES_AUTOHSCROLL | WS_TABSTOP | (options & kDigitsOnly ? ES_NUMBER : 0u) |
                    (options & kRightAligned ? ES_RIGHT : 0u) | (options & kReadOnly ? ES_READONLY : 0u),
                WS_EX_CLIENTEDGE};
    case Kind::Combo:
        return {"COMBOBOX",
                static_cast<DWORD>((options & kListOnly ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL) |
                                   WS_VSCROLL | WS_TABSTOP)};
    case Kind::Image: return {kImageClass, 0};
    case Kind::Icon: return {kIconClass, 0};
    case Kind::Line: return {kLineClass, 0};
    case Kind::Trackbar:
        return {TRACKBAR_CLASSA, static_cast<DWORD>(TBS_AUTOTICKS | WS_TABSTOP | (options & kVertical ? TBS_VERT : TBS_HORZ))};
    case Kind::UpDown: return {UPDOWN_CLASSA, UDS_ARROWKEYS | UDS_NOTHOUSANDS};
    case Kind::ImageButton: return {kImageButtonClass, WS_TABSTOP};
    case Kind::Link: return {kLinkLabelClass, WS_TABSTOP};
    // Sorting is not offered: the rows' order is the plan's.
    case Kind::ProgressBar: return {PROGRESS_CLASSA, 0};
    case Kind::ListView:
        return {WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP,
                WS_EX_CLIENTEDGE};
    }
    return {"STATIC", 0};
}

const ControlRow* Row(std::span<const ControlRow> table, int id)
{
    for (const auto& row : table)
        if (row.id == id) return &row;
    return nullptr;
}

// Until an option of a group is chosen, the group's first one takes the focus.
bool FirstOfGroupWithoutChoice(std::span<const ControlRow> table, std::size_t index)
{
    if (table[index].kind != Kind::Option || !(table[index].options & kGroupStart)) return false;
    for (std::size_t i = index; i < table.size() && (i == index || !(table[i].options & kGroupStart)); ++i)
        if (table[i].kind == Kind::Option && (table[i].options & kChecked)) return false;
    return true;
}

POINT Origin(std::span<const ControlRow> table, const ControlRow& row)
{
    POINT origin = {row.left, row.top};
    for (int container = row.container; container != 0;) {
        const ControlRow* frame = Row(table, container);
        if (!frame) break;
        origin.x += frame->left;
        origin.y += frame->top;
        container = frame->container;
    }
    return origin;
}

void AddToolTip(HWND& toolTips, HWND parent, HWND control, const char* text)
{
    if (!toolTips) toolTips = CreateToolTips(parent);
    PutToolTip(toolTips, ToolRecord(parent, reinterpret_cast<UINT_PTR>(control), TTF_IDISHWND), text);
}

}  // namespace

namespace {

FontHandle MakeFont(const FontChoice& wanted)
{
    const int height = -MulDiv(wanted.points, GetDeviceCaps(WindowDc(nullptr).Get(), LOGPIXELSY), 72);
    return FontHandle(CreateFontA(height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, FALSE, wanted.underline, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, wanted.face));
}

}  // namespace

// The layouts were drawn for 8-point MS Sans Serif, the classic dialog font of
// every Windows from 95 to XP; Wine's stand-in for the system's dialog font
// (Tahoma) is wider and does not fit every caption.
HFONT DialogFont()
{
    static const FontHandle font(MakeFont({"MS Sans Serif", 8}));
    return font.Get();
}

HFONT FontCache::For(const FontChoice* wanted)
{
    if (!wanted) return DialogFont();
    for (const auto& [known, font] : fonts_)
        if (known == wanted) return font.Get();
    fonts_.emplace_back(wanted, MakeFont(*wanted));
    return fonts_.back().second.Get();
}

std::vector<ControlRow> RowsForClientSize(std::span<const ControlRow> table, int wider, int taller)
{
    std::vector<ControlRow> rows(table.begin(), table.end());
    for (auto& row : rows) {
        if (row.options & kWidthFollowsWindow) row.width += wider;
        if (row.options & kHeightFollowsWindow) row.height += taller;
        if (row.options & kLeftFollowsWindow) row.left += wider;
        if (row.options & kTopFollowsWindow) row.top += taller;
    }
    return rows;
}

bool FollowsWindowSize(std::span<const ControlRow> table)
{
    constexpr unsigned kFollows = kWidthFollowsWindow | kHeightFollowsWindow | kLeftFollowsWindow | kTopFollowsWindow;
    return std::any_of(table.begin(), table.end(), [](const ControlRow& row) { return (row.options & kFollows) != 0; });
}

void BuildControls(HWND parent, std::span<const ControlRow> table, FontCache& fonts)
{
    RegisterControlClasses();
    HWND toolTips = nullptr;
    for (std::size_t index = 0; index < table.size(); ++index) {
        const ControlRow& row = table[index];
        POINT origin = {TwipsToPixelsX(Origin(table, row).x), TwipsToPixelsY(Origin(table, row).y)};
        HWND owner = parent;
        for (const ControlRow* holder = Row(table, row.container); holder; holder = Row(table, holder->container))
            if (holder->kind == Kind::Image) {
                owner = GetDlgItem(parent, holder->id);
                MapWindowPoints(parent, owner, &origin, 1);
                break;
            }
        const Style style = StyleOf(row);
        DWORD windowStyle = WS_CHILD | WS_VISIBLE | style.style;
        if (FirstOfGroupWithoutChoice(table, index)) windowStyle |= WS_TABSTOP;
        if (row.options & kGroupStart) windowStyle |= WS_GROUP;
        if (row.options & kDisabled) windowStyle |= WS_DISABLED;
        if (row.options & kBorder) windowStyle |= WS_BORDER;
        if (row.options & kClipSiblings) windowStyle |= WS_CLIPSIBLINGS;
        const int height = row.height + (row.kind == Kind::Combo ? kComboListTwips : 0);
        HWND control = CreateWindowExA(
            style.exStyle, style.className, row.text, windowStyle, origin.x, origin.y,
            row.width ? TwipsToPixelsX(row.width) : 1, height ? TwipsToPixelsY(height) : 1, owner,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), Instance(),
            reinterpret_cast<void*>(static_cast<INT_PTR>(row.bitmap)));
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(row.font)), FALSE);
        if (row.kind == Kind::Combo) SetWindowTextA(control, row.text);  // the caption goes to the edit field
        if (row.options & kChecked) SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
        if (row.kind == Kind::ImageButton)
            SetImageButtonPictures(control, row.bitmap, row.secondBitmap,
                                   row.options & kLights ? ButtonStyle::Lit : ButtonStyle::Pressable);
        if (row.toolTip) AddToolTip(toolTips, parent, control, row.toolTip);
    }
    // Frames take no focus, so this leaves the Tab order as it was.
    for (const auto& row : table)
        if (row.kind == Kind::Frame)
            SetWindowPos(GetDlgItem(parent, row.id), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND FindControl(const BuiltLayout& layout, int id)
{
    if (HWND control = GetDlgItem(layout.parent, id)) return control;
    const ControlRow* row = Row(layout.table, id);
    if (!row || !row->container) return nullptr;
    // On a picture: a child of the picture.
    return GetDlgItem(FindControl(layout, row->container), id);
}

const ControlRow* RowOf(std::span<const BuiltLayout> layouts, HWND control)
{
    // The edit field of a combo box is its child, the drop-down list is owned by it.
    for (HWND candidate : {control, GetParent(control)}) {
        if (!candidate) continue;
        const int id = GetDlgCtrlID(candidate);
        for (const auto& layout : layouts)
            if (FindControl(layout, id) == candidate) return Row(layout.table, id);
    }
    return nullptr;
}

void EnableControls(const BuiltLayout& layout, const std::function<bool(int id)>& ownState)
{
    for (const auto& row : layout.table) {
        bool enabled = ownState(row.id);
        for (const ControlRow* frame = Row(layout.table, row.container); enabled && frame;
             frame = Row(layout.table, frame->container))
            enabled = ownState(frame->id);
        HWND control = FindControl(layout, row.id);
        if ((IsWindowEnabled(control) != FALSE) != enabled) EnableWindow(control, enabled);
    }
}

namespace {

// A child's place in its parent's client area.
RECT PlaceOf(HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void MoveAndGrow(HWND control, int down, int taller)
{
    const RECT place = PlaceOf(control);
    SetWindowPos(control, nullptr, place.left, place.top + down, place.right - place.left,
                 place.bottom - place.top + taller, SWP_NOZORDER | SWP_NOACTIVATE);
}

struct TextSize {
    int height = 0;          // of the whole text, wrapped at the box's width
    int lineHeight = 0;
    int lastLineWidth = 0;   // of the last line, as drawn
    int spaceWidth = 0;
};

int WrappedHeight(HDC dc, const std::string& text, std::size_t length, int width)
{
    RECT box = {0, 0, width, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(length), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    return box.bottom;
}

// The text as a static control draws it, in the control's own font.
TextSize MeasureWrapped(HWND control, const std::string& text, int width, bool lastLine)
{
    TextSize size;
    const WindowDc held(control);
    HDC dc = held.Get();
    {
        auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        Selection selected(dc, font ? font : GetStockObject(SYSTEM_FONT));
        size.height = WrappedHeight(dc, text, text.size(), width);
        size.lineHeight = WrappedHeight(dc, "X", 1, width);
        SIZE space;
        if (GetTextExtentPoint32A(dc, " ", 1, &space)) size.spaceWidth = space.cx;
        if (lastLine) {
            // The last line starts at the first word that ends on it: prefixes
            // only get taller as they get longer, so halve the words' ends.
            std::vector<std::size_t> ends;  // where each word ends
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] != ' ' && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n'))
                    ends.push_back(i + 1);
            std::size_t low = 0, high = ends.empty() ? 0 : ends.size() - 1;
            while (low < high) {
                const std::size_t middle = (low + high) / 2;
                if (WrappedHeight(dc, text, ends[middle], width) < size.height) low = middle + 1;
                else high = middle;
            }
            std::size_t start = 0;
            if (low > 0) start = ends[low - 1];
            if (const std::size_t newline = text.rfind('\n'); newline != std::string::npos && newline + 1 > start)
                start = newline + 1;
            while (start < text.size() && text[start] == ' ') ++start;
            std::size_t end = text.size();
            while (end > start && text[end - 1] == ' ') --end;
            SIZE last = {0, 0};
            if (end > start) GetTextExtentPoint32A(dc, text.c_str() + start, static_cast<int>(end - start), &last);
            size.lastLineWidth = last.cx;
        }
    }
    return size;
}

bool IsChildOf(HWND parent, HWND control) { return control && GetParent(control) == parent; }

// What holds other controls: a panel, a tab strip, a frame.
bool HoldsOthers(HWND control)
{
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "#32770") == 0 || lstrcmpiA(className, WC_TABCONTROLA) == 0) return true;
    return lstrcmpiA(className, "Button") == 0 && (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// A window shaped by a region (the tab strip leaves its display area to the
// panels) keeps its shape as it grows by `delta` at `line` (its own pixels):
// what lies below moves down, and the row at the line fills the new room.
void StretchRegion(HWND control, int line, int delta)
{
    RegionHandle shape(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(control, shape.Get()) == ERROR) return;
    RECT box;
    GetRgnBox(shape.Get(), &box);
    RegionHandle above(CreateRectRgn(box.left, box.top, box.right, line));
    RegionHandle below(CreateRectRgn(box.left, line, box.right, box.bottom));
    RegionHandle row(CreateRectRgn(box.left, line - 1, box.right, line));
    CombineRgn(above.Get(), above.Get(), shape.Get(), RGN_AND);
    CombineRgn(below.Get(), below.Get(), shape.Get(), RGN_AND);
    CombineRgn(row.Get(), row.Get(), shape.Get(), RGN_AND);
    OffsetRgn(below.Get(), 0, delta);
    for (int step = 0; step < delta; ++step) {
        OffsetRgn(row.Get(), 0, 1);
        CombineRgn(above.Get(), above.Get(), row.Get(), RGN_OR);
    }
    RegionHandle stretched(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(stretched.Get(), above.Get(), below.Get(), RGN_OR);
    GiveWindowRegion(control, std::move(stretched), true);
}

// Makes `delta` pixels of room in `parent` at `line` (its client pixels):
// what lies below moves down, what holds others and crosses the line grows,
// and the parent grows with them; a panel's own parent then makes room for it
// the same way.
void MakeRoom(HWND parent, int line, int delta, const std::vector<HWND>& placed)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        bool alreadyPlaced = false;
        for (HWND done : placed) alreadyPlaced = alreadyPlaced || done == child;
        if (alreadyPlaced) continue;
        const RECT place = PlaceOf(child);
        if (place.top >= line) MoveAndGrow(child, delta, 0);
        else if (place.bottom > line && HoldsOthers(child)) {
            StretchRegion(child, line - place.top, delta);
            MoveAndGrow(child, 0, delta);
        }
    }
    if (GetWindowLongA(parent, GWL_STYLE) & WS_CHILD) {
        const int oldBottom = PlaceOf(parent).bottom;
        MoveAndGrow(parent, 0, delta);
        MakeRoom(GetParent(parent), oldBottom, delta, {parent});
        return;
    }
    // A top-level window grows at its bottom and stays centred on the work area.
    RECT outer;
    GetWindowRect(parent, &outer);
    const RECT work = WorkArea();
    const int top = outer.top - delta / 2 < work.top ? outer.top : outer.top - delta / 2;
    SetWindowPos(parent, nullptr, outer.left, top, outer.right - outer.left, outer.bottom - outer.top + delta,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

class TextFitter {
public:
    explicit TextFitter(const BuiltLayout& layout) : layout_(layout) {}

    void FitLabel(const ControlRow& label)
    {
        HWND control = Control(label);
        const std::string text = WindowText(control);
        if (!control || text.empty()) return;
        RECT box = PlaceOf(control);
        const ControlRow* link = LinkAfter(label, box);
        const TextSize size = MeasureWrapped(control, text, box.right - box.left, link != nullptr);
        int needed = size.height;
        if (link) {
            // After the last line, one space on, or at the start of a line of its own.
            HWND linkControl = Control(*link);
            const RECT linkArea = PlaceOf(linkControl);
            const int linkWidth = LinkTextWidth(linkControl);
            POINT at = {box.left + size.lastLineWidth + size.spaceWidth, box.top + size.height - size.lineHeight};
            if (at.x + linkWidth > box.right) {
                at = {box.left, box.top + size.height};
                needed += size.lineHeight;
            }
            SetWindowPos(linkControl, nullptr, at.x, at.y, linkWidth, linkArea.bottom - linkArea.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Room ends at the box's bottom or at the first row the text would reach.
        const int textBottom = box.top + needed;
        int line = box.bottom;
        for (const auto& row : layout_.table) {
            if (&row == &label || &row == link || row.container != label.container) continue;
            const RECT other = PlaceOf(Control(row));
            if (other.left < box.right && other.right > box.left && other.top > box.top && other.top < textBottom)
                line = other.top < line ? other.top : line;
        }
        if (textBottom <= line) return;
        const int delta = textBottom - line;
        if (needed > box.bottom - box.top) MoveAndGrow(control, 0, needed - (box.bottom - box.top));
        MakeRoomIn(label.container, line, delta, {&label, link});
    }

private:
    HWND Control(const ControlRow& row) const { return FindControl(layout_, row.id); }

    // A link placed inside a label's box follows the label's text.
    const ControlRow* LinkAfter(const ControlRow& label, const RECT& box) const
    {
        for (const auto& row : layout_.table) {
            if (row.kind != Kind::Link || row.container != label.container) continue;
            const RECT place = PlaceOf(Control(row));
            if (place.left >= box.left && place.left < box.right && place.top >= box.top && place.top < box.bottom)
                return &row;
        }
        return nullptr;
    }

    static int LinkTextWidth(HWND link)
    {
        const std::string text = WindowText(link);
        SIZE size = {0, 0};
        const WindowDc dc(link);
        const Selection selected(dc.Get(), reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)));
        GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    void Move(const ControlRow& row, int delta)
    {
        MoveAndGrow(Control(row), delta, 0);
        // What lies in a frame is its sibling; what lies on a picture, its child.
        if (row.kind == Kind::Frame)
            for (const auto& inner : layout_.table)
                if (inner.container == row.id) Move(inner, delta);
    }

    void MakeRoomIn(int container, int line, int delta, std::initializer_list<const ControlRow*> left)
    {
        for (const auto& row : layout_.table) {
            bool leftAlone = false;
            for (const ControlRow* kept : left) leftAlone = leftAlone || kept == &row;
            if (leftAlone || row.container != container) continue;
            if (PlaceOf(Control(row)).top >= line) Move(row, delta);
        }
        if (container == 0) {
            // The rest of the window: what other tables and code placed there.
            std::vector<HWND> placed;
            for (const auto& row : layout_.table)
                if (IsChildOf(layout_.parent, Control(row))) placed.push_back(Control(row));
            MakeRoom(layout_.parent, line, delta, placed);
            return;
        }
        const ControlRow* frame = nullptr;
        for (const auto& row : layout_.table)
            if (row.id == container) frame = &row;
        if (!frame) return;
        const int oldBottom = PlaceOf(Control(*frame)).bottom;
        MoveAndGrow(Control(*frame), 0, delta);
        MakeRoomIn(frame->container, oldBottom, delta, {frame});
    }

    const BuiltLayout& layout_;
};

bool OnPicture(std::span<const ControlRow> table, const ControlRow& row)
{
    for (const ControlRow* holder = Row(table, row.container); holder; holder = Row(table, holder->container))
        if (holder->kind == Kind::Image) return true;
    return false;
}

}  // namespace

void FitTexts(const BuiltLayout& layout)
{
    // From the top down, so that what a label pushes is measured where it ends up.
    std::vector<std::pair<int, const ControlRow*>> labels;
    for (const auto& row : layout.table)
        if (row.kind == Kind::Label && !OnPicture(layout.table, row))
            labels.emplace_back(PlaceOf(FindControl(layout, row.id)).top, &row);
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TextFitter fitter(layout);
    for (const auto& [top, label] : labels) fitter.FitLabel(*label);
}

void RegisterClassOnce(const char* name, WNDPROC procedure, int extraBytes, HBRUSH background, HICON icon)
{
    WNDCLASSA known;
    if (GetClassInfoA(Instance(), name, &known)) return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = extraBytes;
    windowClass.hInstance = Instance();
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

}  // namespace quorvane
