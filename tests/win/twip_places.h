// Checks that controls sit where their layout table puts them.
#pragma once

#include "ui/dialog_window.h"
#include "ui/twips.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <span>

namespace quorvane::test {

// Left, top, width and height in twips, relative to the control's parent window.
inline RECT TwipsOf(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return {PixelsToTwipsX(r.left), PixelsToTwipsY(r.top), PixelsToTwipsX(r.right - r.left),
            PixelsToTwipsY(r.bottom - r.top)};
}

struct TwipPlace {
    int id;
    RECT twips;  // left, top, width, height
};

// Each control at its place, within a pixel.
inline void ExpectAtTwipPlaces(const DialogWindow& window, std::span<const TwipPlace> places)
{
    for (const auto& place : places) {
        const RECT actual = TwipsOf(window.Item(place.id));
        EXPECT_NEAR(actual.left, place.twips.left, 15) << place.id;
        EXPECT_NEAR(actual.top, place.twips.top, 15) << place.id;
        EXPECT_NEAR(actual.right, place.twips.right, 15) << place.id;
        EXPECT_NEAR(actual.bottom, place.twips.bottom, 15) << place.id;
    }
}

}  // namespace quorvane::test
