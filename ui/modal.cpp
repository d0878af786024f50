#include "ui/modal.h"

namespace quorvane {

namespace {

int modalWindowsUp = 0;

}  // namespace

ModalScope::ModalScope() { ++modalWindowsUp; }

ModalScope::~ModalScope() { --modalWindowsUp; }

bool IsModalWindowUp() { return modalWindowsUp > 0; }

void ModalOwner::Take(HWND owner)
{
    Release();
    owner_ = owner;
    scope_.emplace();
    EnableWindow(owner_, FALSE);
}

void ModalOwner::Release()
{
    if (!owner_) return;
    EnableWindow(owner_, TRUE);
    owner_ = nullptr;
    scope_.reset();
}

}  // namespace quorvane
