// Windows are described as tables of controls in twips; one routine builds them.
#pragma once

#include <windows.h>

#include "platform/handles.h"

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace quorvane {

enum class Kind {
    Label, Button, Option, CheckBox, Frame, TextBox, Combo, Image, Icon, Line, Trackbar, UpDown, ImageButton, Link,
    ListView,  // report view; its columns are added in code
    ProgressBar,
};

// The window class of Kind::Link rows. The link label (ui/link_label)
// registers it; a window must do so before it builds a table with links.
inline constexpr char kLinkLabelClass[] = "QuorvaneLinkLabel";

enum ControlOptions : unsigned {
    kNone = 0,
    kGroupStart = 1u << 0,   // starts a group: Tab enters it once, arrows stay inside it
    kDisabled = 1u << 1,
    kChecked = 1u << 2,
    kBorder = 1u << 3,       // single line border
    kTransparent = 1u << 4,  // label drawn over whatever lies beneath it
    kDigitsOnly = 1u << 5,   // text box that takes digits only
    kRightAligned = 1u << 6,
    kVertical = 1u << 7,     // trackbar / up-down orientation
    kCentered = 1u << 8,     // label text centred in its box
    kLights = 1u << 9,       // image button lit under the mouse rather than pressed
    kReadOnly = 1u << 10,    // text box that takes no typing
    kClipSiblings = 1u << 11,  // never drawn over the rows before it that overlap it
    kListOnly = 1u << 12,    // combo box whose text can only be chosen from its list
    kMnemonic = 1u << 13,    // label whose '&' letter, with Alt, moves to the control after it
    // A window made smaller or larger than its design (to fit the screen's
    // work area) takes these rows with it; others stay where the design has them.
    kWidthFollowsWindow = 1u << 14,   // as much wider or narrower as the window
    kHeightFollowsWindow = 1u << 15,  // as much taller or shorter
    kLeftFollowsWindow = 1u << 16,    // keeps its distance to the window's right edge
    kTopFollowsWindow = 1u << 17,     // keeps its distance to the window's bottom edge
};

inline constexpr COLORREF kSystemText = CLR_INVALID;
inline constexpr COLORREF kDarkBlue = RGB(0, 0, 0x40);  // &H00400000
inline constexpr COLORREF kNavy = RGB(0, 0, 0x80);      // &H00800000

struct FontChoice {
    const char* face;
    int points;
    bool bold = false;
    bool underline = false;
};

struct ControlRow {
    int id;
    Kind kind;
    const char* text;
    int left, top, width, height;  // twips, relative to the container
    int container = 0;  // a frame or picture of the same table, or 0 for the window itself
    COLORREF color = kSystemText;
    unsigned options = kNone;
    const char* toolTip = nullptr;
    const FontChoice* font = nullptr;  // nullptr: the dialog font
    int bitmap = 0;        // images and icons: resource id; image buttons: the normal picture
    int secondBitmap = 0;  // image buttons: the pressed or lit picture
};

// A table as built into one window.
struct BuiltLayout {
    HWND parent;
    std::span<const ControlRow> table;
};

// The font every control uses unless its row names another.
HFONT DialogFont();

// The fonts of one window, made on first use and released with the window.
class FontCache {
public:
    HFONT For(const FontChoice* wanted);

private:
    std::vector<std::pair<const FontChoice*, FontHandle>> fonts_;
};

// The rows of a window's table for a client area `wider` and `taller` twips
// than its design (negative: narrower, shorter), by the rows' Follows options.
std::vector<ControlRow> RowsForClientSize(std::span<const ControlRow> table, int wider, int taller);
// Whether any row of the table follows the window's size.
bool FollowsWindowSize(std::span<const ControlRow> table);

// Creates the controls as children of `parent`, in table order (which is the
// Tab order). A frame is not a window of its own: what lies in a frame is
// placed relative to it, and frames lie beneath every other control, so
// that a control can overlap a frame's edge and nothing is clipped by one.
// What lies on a picture is its child, so that a transparent label shows the
// picture beneath it.
void BuildControls(HWND parent, std::span<const ControlRow> table, FontCache& fonts);

// Makes a built table true to its texts: every label is measured in its own
// font at its width, and one whose text needs more height than it has, or
// would run into a row below it, grows; the rows below it in its container
// move down by as much, and the container and the window grow with them. A
// link placed inside a label's box follows the label's last line, or starts
// the next line when it does not fit there. Labels on pictures are left as
// the picture has them.
void FitTexts(const BuiltLayout& layout);

// The control built from the row with this id.
HWND FindControl(const BuiltLayout& layout, int id);

// The row a control was built from, or nullptr. A combo box's edit field and
// drop-down list are found as the combo box.
const ControlRow* RowOf(std::span<const BuiltLayout> layouts, HWND control);

// Enables each control whose own state is on and whose frames, out to the
// window, are all on: a control keeps its own state while a frame is off.
void EnableControls(const BuiltLayout& layout, const std::function<bool(int id)>& ownState);

// Registers a window class the first time it is asked for.
void RegisterClassOnce(const char* name, WNDPROC procedure, int extraBytes, HBRUSH background, HICON icon = nullptr);

}  // namespace quorvane
