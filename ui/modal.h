// What the program's windows need to know of the modal windows that are up
// and of the program's end, wherever they were opened from.
#pragma once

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

// From the first step of the way out on, no window opens any more: a modal
// window that was up has closed without acting, and nothing asks the user.
// A program (or a test's) starts with it false.
void SetProgramEnding(bool ending);
bool ProgramEnding();

}  // namespace quorvane
