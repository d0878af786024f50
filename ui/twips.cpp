#include "ui/twips.h"

#include "platform/handles.h"

namespace quorvane {

namespace {

struct ScreenDpi {
    int x = 96;
    int y = 96;
    ScreenDpi()
    {
        if (const WindowDc screen(nullptr); screen) {
            x = GetDeviceCaps(screen.Get(), LOGPIXELSX);
            y = GetDeviceCaps(screen.Get(), LOGPIXELSY);
        }
    }
};

const ScreenDpi& Dpi()
{
    static const ScreenDpi dpi;
    return dpi;
}

}  // namespace

int TwipsToPixelsX(int twips) { return MulDiv(twips, Dpi().x, 1440); }
int TwipsToPixelsY(int twips) { return MulDiv(twips, Dpi().y, 1440); }
int PixelsToTwipsX(int pixels) { return MulDiv(pixels, 1440, Dpi().x); }
int PixelsToTwipsY(int pixels) { return MulDiv(pixels, 1440, Dpi().y); }

}  // namespace quorvane
