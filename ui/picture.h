// Pictures drawn to fill an area, the same way in every window.
#pragma once

#include "platform/handles.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace quorvane {

// A picture of the program's resources (packed by the build tool), as a
// bitmap compatible with the screen, as LoadImage makes from a BITMAP
// resource. Empty when the resource is missing or damaged.
BitmapHandle LoadPicture(int id);
// The same from the resource's bytes.
BitmapHandle UnpackPicture(const std::uint8_t* packed, std::size_t size);

// Draws the whole bitmap stretched over `area`. At its own size it is copied
// as it is; scaled, it is smoothed where the system can (HALFTONE, Windows NT
// and later) and kept crisp where it cannot (COLORONCOLOR on 95, 98 and Me).
void DrawPicture(HDC dc, HBITMAP picture, const RECT& area);

// The part of a window that is a picture first: a picture covering its
// client area. Its pixels are the design's at 96 DPI: scaled to the screen's
// DPI like the window's twips, from the top-left corner, it covers the client
// area as it does at 96 DPI.
class Skin {
public:
    explicit Skin(int picture) : id_(picture) {}
    // The picture of the resources, loaded again for each window made.
    void Load();
    void Paint(HDC dc) const;

private:
    int id_;
    BitmapHandle picture_;
};

}  // namespace quorvane
