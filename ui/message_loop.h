#pragma once

#include <functional>

namespace quorvane {

// Pumps messages, giving each top-level window its dialog keys (Tab, Esc,
// Enter, mnemonics), until `done` says so or WM_QUIT arrives.
void RunMessageLoop(const std::function<bool()>& done);

// Handles every message already waiting, the same way, and returns; false
// once WM_QUIT has been seen (it is posted again for the outer loop).
bool ProcessPendingMessages();

// Handles messages as they come for `seconds`, timed by a clock that changes
// of the wall clock do not move; returns at once for 0 or less, and early
// when WM_QUIT arrives.
void PauseProcessingMessages(double seconds);

}  // namespace quorvane
