// Owning holders for the system's handles, for platform/ and ui/ alike: each
// releases its handle once, on every path out of the scope that holds it,
// and counts the handles of its kind that are held, so that tests can check
// that repeated openings of a window leave the counts where they were.
#pragma once

#include <windows.h>

#include <array>
#include <utility>

namespace quorvane {

enum class HandleKind { GdiObject, Icon, Menu, Key, MemoryDc, ScreenDc, Kernel, Module, Count };

namespace detail {
inline std::array<int, static_cast<int>(HandleKind::Count)> heldHandles{};
inline void CountHandle(HandleKind kind, int change) { heldHandles[static_cast<int>(kind)] += change; }
}  // namespace detail

// How many handles of `kind` the holders hold now.
inline int HeldHandles(HandleKind kind) { return detail::heldHandles[static_cast<int>(kind)]; }

template <typename Handle, auto Release, HandleKind kind>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) { Reset(handle); }
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, Handle{});
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }
    void Reset(Handle handle = Handle{})
    {
        if (handle_) {
            Release(handle_);
            detail::CountHandle(kind, -1);
        }
        handle_ = handle;
        if (handle_) detail::CountHandle(kind, 1);
    }
    // A handle a window keeps in its own data for a while leaves the holder
    // still counted, and comes back with TakeBack to be released.
    Handle HandOver() { return std::exchange(handle_, Handle{}); }
    static Owned TakeBack(Handle handle)
    {
        Owned held;
        held.handle_ = handle;
        return held;
    }
    // Hands the handle over to the caller, who releases it.
    Handle Detach()
    {
        if (handle_) detail::CountHandle(kind, -1);
        return std::exchange(handle_, Handle{});
    }

private:
    Handle handle_{};
};

inline void ReleaseGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void ReleaseIcon(HICON icon) { DestroyIcon(icon); }
inline void ReleaseMenu(HMENU menu) { DestroyMenu(menu); }
inline void ReleaseKey(HKEY key) { RegCloseKey(key); }
inline void ReleaseDc(HDC dc) { DeleteDC(dc); }
inline void ReleaseKernelObject(HANDLE handle) { CloseHandle(handle); }
inline void ReleaseModule(HMODULE module) { FreeLibrary(module); }

using BitmapHandle = Owned<HBITMAP, ReleaseGdiObject, HandleKind::GdiObject>;
using FontHandle = Owned<HFONT, ReleaseGdiObject, HandleKind::GdiObject>;
using BrushHandle = Owned<HBRUSH, ReleaseGdiObject, HandleKind::GdiObject>;
using RegionHandle = Owned<HRGN, ReleaseGdiObject, HandleKind::GdiObject>;
using IconHandle = Owned<HICON, ReleaseIcon, HandleKind::Icon>;
using MenuHandle = Owned<HMENU, ReleaseMenu, HandleKind::Menu>;
using KeyHandle = Owned<HKEY, ReleaseKey, HandleKind::Key>;
using MemoryDcHandle = Owned<HDC, ReleaseDc, HandleKind::MemoryDc>;
// Files, processes, threads, tokens, mutexes. A file that did not open is
// INVALID_HANDLE_VALUE; OpenedFile makes that an empty holder.
using KernelHandle = Owned<HANDLE, ReleaseKernelObject, HandleKind::Kernel>;

// Gives `region` to `window`, which owns it from then on; when the window
// does not take it, the holder frees it.
inline bool GiveWindowRegion(HWND window, RegionHandle region, bool redraw)
{
    if (!SetWindowRgn(window, region.Get(), redraw)) return false;
    region.Detach();
    return true;
}

// A library loaded by the program.
using ModuleHandle = Owned<HMODULE, ReleaseModule, HandleKind::Module>;

inline KernelHandle OpenedFile(HANDLE file)
{
    return KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// A window's device context (the screen's for nullptr), given back to it.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window))
    {
        if (dc_) detail::CountHandle(HandleKind::ScreenDc, 1);
    }
    ~WindowDc()
    {
        if (!dc_) return;
        ReleaseDC(window_, dc_);
        detail::CountHandle(HandleKind::ScreenDc, -1);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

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
