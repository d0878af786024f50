#include "ui/modal.h"

namespace quorvane {

namespace {

int modalWindowsUp = 0;
bool ending = false;

}  // namespace

ModalScope::ModalScope() { ++modalWindowsUp; }

ModalScope::~ModalScope() { --modalWindowsUp; }

bool IsModalWindowUp() { return modalWindowsUp > 0; }

void SetProgramEnding(bool value) { ending = value; }

bool ProgramEnding() { return ending; }

}  // namespace quorvane
