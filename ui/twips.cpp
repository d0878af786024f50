#include "ui/twips.h"

namespace quorvane {

namespace {

struct ScreenDpi {
    int x = 96;
    int y = 96;
    ScreenDpi()
    {
        if (HDC screen = GetDC(nullptr)) {
            x = GetDeviceCaps(screen, LOGPIXELSX);
            y = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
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
