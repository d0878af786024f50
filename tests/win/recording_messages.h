// Message boxes as a test sees them: recorded, answered with OK.
#pragma once

#include "ui/messages.h"

#include <windows.h>

#include <string>
#include <vector>

namespace quorvane::test {

struct Shown {
    std::string text;
    std::string title;
    UINT style;
    bool operator==(const Shown&) const = default;
};

class RecordingMessages final : public MessageBoxes {
public:
    std::vector<Shown> shown;
    std::vector<HWND> owners;
    int Show(HWND owner, const std::string& text, const std::string& title, UINT style) override
    {
        shown.push_back({text, title, style});
        owners.push_back(owner);
        return IDOK;
    }
};

}  // namespace quorvane::test
