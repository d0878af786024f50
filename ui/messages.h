// Message boxes go through this, so tests can see what the user would see.
#pragma once

#include "ui/modal.h"

#include <windows.h>

#include <string>

namespace quorvane {

inline constexpr char kProgramTitle[] = "Quorvane";

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; returns the button pressed (IDOK, ...).
    virtual int Show(HWND owner, const std::string& text, const std::string& title, UINT style) = 0;
};

class SystemMessageBoxes final : public MessageBoxes {
public:
    int Show(HWND owner, const std::string& text, const std::string& title, UINT style) override
    {
        const ModalScope modal;
        return MessageBoxA(owner, text.c_str(), title.c_str(), style);
    }
};

}  // namespace quorvane
