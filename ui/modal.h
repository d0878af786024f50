// What the program's windows need to know of the modal windows that are up,
// wherever they were opened from, and the part a modal window takes.
#pragma once

#include <windows.h>

#include <optional>

namespace quorvane {

// Marks the time a modal window is up: the program's own, a message box or
// a system dialog such as Save As.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// True while any ModalScope lasts.
bool IsModalWindowUp();

// The part of a window shown modal over its owner: the owner is disabled
// while the window is open and enabled again just before it goes, so that
// the system activates the owner and not some other program. While it is
// taken, IsModalWindowUp().
class ModalOwner {
public:
    ModalOwner() = default;
    ~ModalOwner() { Release(); }
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

    void Take(HWND owner);
    void Release();

private:
    HWND owner_ = nullptr;
    std::optional<ModalScope> scope_;
};

}  // namespace quorvane
