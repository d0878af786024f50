// Owning holders for the system's handles: each releases its handle once, on
// every path out of the scope that holds it.
#pragma once

#include <windows.h>

#include <utility>

namespace quorvane {

template <typename Handle, auto Release>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other) Reset(std::exchange(other.handle_, Handle{}));
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }
    void Reset(Handle handle = Handle{})
    {
        if (handle_) Release(handle_);
        handle_ = handle;
    }
    // For calls that hand a handle back through a pointer.
    Handle* Receive()
    {
        Reset();
        return &handle_;
    }

private:
    Handle handle_{};
};

inline void ReleaseGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void ReleaseIcon(HICON icon) { DestroyIcon(icon); }
inline void ReleaseMenu(HMENU menu) { DestroyMenu(menu); }
inline void ReleaseKey(HKEY key) { RegCloseKey(key); }
inline void ReleaseDc(HDC dc) { DeleteDC(dc); }

using BitmapHandle = Owned<HBITMAP, ReleaseGdiObject>;
using FontHandle = Owned<HFONT, ReleaseGdiObject>;
using BrushHandle = Owned<HBRUSH, ReleaseGdiObject>;
using RegionHandle = Owned<HRGN, ReleaseGdiObject>;
using IconHandle = Owned<HICON, ReleaseIcon>;
using MenuHandle = Owned<HMENU, ReleaseMenu>;
using KeyHandle = Owned<HKEY, ReleaseKey>;
using MemoryDcHandle = Owned<HDC, ReleaseDc>;

// Selects an object into a DC for one scope and puts the old one back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, old_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace quorvane
