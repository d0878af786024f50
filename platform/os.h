// Small adapters to the operating system used by the windows.
#pragma once

#include <windows.h>

#include <string>

namespace quorvane {

// The system's own wording of a Windows error code, without trailing line breaks.
std::string ErrorText(long code);

// Starts the program at exactly `path`, without waiting; returns a Windows
// error code (showCommand is an SW_ value). The path is never searched for nor split at blanks: its command
// line is the quoted path, then a blank and `arguments` when there are any.
// A path that is empty or holds a quote gives ERROR_INVALID_NAME.
long StartProgram(const std::string& path, const std::string& arguments, int showCommand);

// Starts `fileName`, a bare file name such as "rundll32.exe", from the
// system folder, never from the program's own or the current folder. A name
// with a folder or drive in it gives ERROR_INVALID_NAME.
long StartSystemProgram(const std::string& fileName, const std::string& arguments, int showCommand);

// The program's one run-time lookup, for functions newer than Windows 95
// and NT4, which must not be imported, and for DLLs that only a rare action
// needs: `name` in the loaded module `module` as a `Function`, nullptr when
// either is missing.
template <typename Function>
Function FunctionIn(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// The system DLL `dll` ("comctl32.dll") as it is loaded, else loaded from the
// system folder and kept; nullptr when this Windows lacks it.
HMODULE SystemModule(const char* dll);

// The system DLL `dll` loaded from the system folder (never from the program's
// own or the current folder, where a planted copy could wait); nullptr when
// it is not there. The caller frees it.
HMODULE LoadSystemLibrary(const char* dll);

// `name` in the system DLL `dll`, loaded as SystemModule does it.
template <typename Function>
Function SystemFunction(const char* dll, const char* name)
{
    return FunctionIn<Function>(SystemModule(dll), name);
}

// The program's own file name without folder and extension ("quorvane").
std::string ExecutableName();

// True when `path` is a file that is neither a folder, hidden nor a system file.
bool VisibleFileExists(const std::string& path);

// Starting programs goes through this, so tests can see what would be started.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // As StartProgram.
    virtual long Start(const std::string& path, const std::string& arguments, int showCommand) = 0;
};

class Win32ProgramStarter final : public ProgramStarter {
public:
    long Start(const std::string& path, const std::string& arguments, int showCommand) override
    {
        return StartProgram(path, arguments, showCommand);
    }
};

// Asks the shell to open `address`, a web page or a file whose type has a
// program registered for it, in a normal window owned by `owner`, without
// waiting. Returns a Windows error code when the shell says it cannot; an
// empty address gives ERROR_INVALID_NAME.
long OpenDocument(HWND owner, const std::string& address);

// Opening pages goes through this, so tests can see what would be opened.
class PageOpener {
public:
    virtual ~PageOpener() = default;
    // As OpenDocument.
    virtual long Open(HWND owner, const std::string& address) = 0;
};

class ShellPageOpener final : public PageOpener {
public:
    long Open(HWND owner, const std::string& address) override { return OpenDocument(owner, address); }
};

}  // namespace quorvane
