// Stand-ins for the rest of the program around the About dialog, its links
// and the system information launcher.
#pragma once

#include "info/about_dialog.h"
#include "platform/os.h"

#include <windows.h>

#include <string>
#include <vector>

namespace quorvane::test {

struct Started {
    std::string path;
    std::string arguments;
    int showCommand;
    bool operator==(const Started&) const = default;
};

class RecordedStarts final : public ProgramStarter {
public:
    long Start(const std::string& path, const std::string& arguments, int showCommand) override
    {
        started.push_back({path, arguments, showCommand});
        return result;
    }
    long result = ERROR_SUCCESS;
    std::vector<Started> started;
};

struct Opened {
    HWND owner;
    std::string address;
    bool hourglass;  // the pointer while the shell was asked
    bool operator==(const Opened&) const = default;
};

class RecordedPages final : public PageOpener {
public:
    long Open(HWND owner, const std::string& address) override
    {
        opened.push_back({owner, address, GetCursor() == LoadCursorA(nullptr, MAKEINTRESOURCEA(32514))});  // IDC_WAIT
        return result;
    }
    long result = ERROR_SUCCESS;
    std::vector<Opened> opened;
};

class FakeAboutHost final : public AboutHost {
public:
    std::string version = "v2.51";
    std::string VersionLabelText() override { return version; }
};

}  // namespace quorvane::test
