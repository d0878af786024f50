// Drives the running program's windows from outside, by the texts a user
// reads, for scripts/screenshots.sh. Each command waits up to ten seconds for
// its window to be visible.
//   window_driver wait    "Window caption"
//   window_driver click   "Window caption" "Button text"    (ampersands may be left out)
//   window_driver choose  "Window caption" "List item"      (in the window's drop-down list)
//   window_driver tray    S                                 (the tray menu's item of that underlined letter)
// Exits 0 when done, else 1 with a message saying what was not found.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HWND VisibleWindow(const char* caption)
{
    for (int waited = 0; waited < 10000; waited += 50, Sleep(50))
        if (HWND window = FindWindowA(nullptr, caption); window && IsWindowVisible(window)) return window;
    return nullptr;
}

std::string WithoutAmpersands(std::string text)
{
    std::string plain;
    for (const char c : text)
        if (c != '&') plain += c;
    return plain;
}

struct Search {
    std::string text;
    const char* className;  // nullptr: any
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND child, LPARAM parameter)
{
    auto& search = *reinterpret_cast<Search*>(parameter);
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    if (search.className && lstrcmpiA(className, search.className) != 0) return TRUE;
    if (!IsWindowVisible(child)) return TRUE;
    if (search.className && !lstrcmpiA(search.className, "ComboBox")) {
        if (SendMessageA(child, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(search.text.c_str())) == CB_ERR)
            return TRUE;
    } else {
        char text[256] = {};
        GetWindowTextA(child, text, sizeof text);
        if (WithoutAmpersands(text) != WithoutAmpersands(search.text)) return TRUE;
    }
    search.found = child;
    return FALSE;
}

HWND Child(HWND window, const char* text, const char* className)
{
    Search search{text, className};
    EnumChildWindows(window, Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int Fail(const char* what, const char* text, const char* caption)
{
    std::fprintf(stderr, "window_driver: no %s \"%s\" in a visible window \"%s\"\n", what, text, caption);
    return 1;
}

}  // namespace

// The menu opened as the shell reports a right click on the icon, then the
// letter pressed as the user would.
int ChooseFromTrayMenu(char letter)
{
    HWND tray = FindWindowA("QuorvaneTray", nullptr);
    if (!tray) return Fail("tray window", "QuorvaneTray", "");
    PostMessageA(tray, WM_MOUSEMOVE, 0, MAKELPARAM(WM_RBUTTONUP, 0));
    for (int waited = 0; !FindWindowA("#32768", nullptr); waited += 50, Sleep(50))
        if (waited > 10000) return Fail("menu", "", "");
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = static_cast<WORD>(letter);
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    return 0;
}

int main(int argc, char** argv)
{
    const bool shortCommand = argc == 3 && (!std::strcmp(argv[1], "wait") || !std::strcmp(argv[1], "tray"));
    if (argc < 3 || (!shortCommand && argc < 4)) {
        std::fprintf(stderr,
                     "usage: window_driver wait CAPTION | click CAPTION BUTTON | choose CAPTION ITEM | tray LETTER\n");
        return 2;
    }
    if (!std::strcmp(argv[1], "tray")) return ChooseFromTrayMenu(argv[2][0]);
    const char* command = argv[1];
    const char* caption = argv[2];
    HWND window = VisibleWindow(caption);
    if (!window) return Fail("window", caption, caption);
    if (!std::strcmp(command, "wait")) return 0;
    if (!std::strcmp(command, "click")) {
        HWND button = Child(window, argv[3], "Button");
        if (!button) return Fail("button", argv[3], caption);
        // Posted: a click that opens a modal window returns only when it closes.
        PostMessageA(button, BM_CLICK, 0, 0);
        return 0;
    }
    if (!std::strcmp(command, "choose")) {
        HWND list = Child(window, argv[3], "ComboBox");
        if (!list) return Fail("list holding", argv[3], caption);
        const LRESULT item = SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(argv[3]));
        SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        // What the list tells its window when the user picks an item.
        SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        return 0;
    }
    std::fprintf(stderr, "window_driver: unknown command \"%s\"\n", command);
    return 2;
}
