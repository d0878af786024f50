#include "ui/themed_page.h"

#include "platform/os.h"

namespace quorvane {

namespace {

template <typename Function>
Function ThemeFunction(const char* name)
{
    return FunctionIn<Function>(GetModuleHandleA("uxtheme.dll"), name);
}

}  // namespace

void TakeTabBackground(HWND page)
{
    using Enable = HRESULT(WINAPI*)(HWND, DWORD);
    constexpr DWORD kEnableTab = 6;  // ETDT_ENABLE | ETDT_USETABTEXTURE
    if (auto enable = ThemeFunction<Enable>("EnableThemeDialogTexture")) enable(page, kEnableTab);
}

bool ShowsThemedTexture(HWND window)
{
    using Ask = BOOL(WINAPI*)(HWND);
    using AskThemed = BOOL(WINAPI*)();
    auto themed = ThemeFunction<AskThemed>("IsAppThemed");
    auto textured = ThemeFunction<Ask>("IsThemeDialogTextureEnabled");
    return themed && textured && themed() && textured(window);
}

}  // namespace quorvane
