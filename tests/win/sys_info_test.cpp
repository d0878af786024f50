// Finding the system information tool through the registry, and starting it.
#include "info/sys_info.h"
#include "tests/win/info_fakes.h"
#include "tests/win/machine_registry.h"
#include "tests/win/stand_in.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

constexpr char kKey[] = "SOFTWARE\\Quorvane Tests\\Shared Tools";

class GetKeyValueTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS); }
    void TearDown() override
    {
        RegCloseKey(key);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    }
    void Set(const char* name, DWORD type, const void* data, DWORD size)
    {
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
    HKEY key = nullptr;
};

TEST_F(GetKeyValueTest, ReadsTextAndNumbersAndLeavesOtherTypesAlone)
{
    const DWORD number = 0x2003F;
    const char path[] = "C:\\Program Files\\MSINFO32.EXE";
    Set("Text", REG_SZ, path, sizeof path);
    Set("NoTerminator", REG_SZ, "abc", 3);
    Set("Number", REG_DWORD, &number, 4);
    Set("Expand", REG_EXPAND_SZ, "%WINDIR%", sizeof "%WINDIR%");
    Set("Empty", REG_SZ, "", 0);
    const DWORD zero = 0;
    Set("Zero", REG_DWORD, &zero, 4);
    const std::string fits(1023, 'x'), tooLong(1024, 'x');  // 1024 and 1025 bytes with their NUL
    Set("Fits", REG_SZ, fits.c_str(), 1024);
    Set("TooLong", REG_SZ, tooLong.c_str(), 1025);

    const struct {
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {"Text", true, "C:\\Program Files\\MSINFO32.EXE"},
        {"NoTerminator", true, "abc"},
        {"Number", true, "&h2003F"},
        {"Zero", true, "&h0"},
        {"Fits", true, fits.c_str()},
        {"TooLong", false, ""},
        {"Expand", true, "unchanged"},
        {"Empty", false, ""},
        {"Missing", false, ""},
    };
    for (const auto& c : cases) {
        std::string value = "unchanged";
        EXPECT_EQ(GetKeyValue(kKey, c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    std::string value = "unchanged";
    EXPECT_FALSE(GetKeyValue("SOFTWARE\\Quorvane Tests\\Missing", "Text", value));
    EXPECT_EQ(value, "");
}

constexpr char kToolKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr DWORD kPatienceMs = 20000;

using test::MachineValue;

struct Shown {
    HWND owner;
    std::string text;
    std::string title;
    UINT style;
    bool operator==(const Shown&) const = default;
};

class RecordedMessages final : public MessageBoxes {
public:
    int Show(HWND owner, const std::string& text, const std::string& title, UINT style) override
    {
        shown.push_back({owner, text, title, style});
        return IDOK;
    }
    std::vector<Shown> shown;
};

using test::RecordedStarts;
using test::Started;

class StartSysInfoTest : public testing::Test {
protected:
    MachineValue toolPath{kToolKey, "PATH"};
    MachineValue toolFolder{kLocationKey, "MSINFO"};
    RecordedMessages messages;
    const HWND owner = reinterpret_cast<HWND>(0x1234);
};

TEST_F(StartSysInfoTest, StartsTheToolFoundOrSaysItIsUnavailable)
{
    const std::string tool = "C:\\Quorvane Tests\\Sys Info\\msinfo32.exe";
    const std::string folder = "C:\\Quorvane Tests\\Location";
    const std::string inFolder = folder + "\\MSINFO32.EXE";
    const struct {
        const char* name;
        const char* path;      // the "PATH" value; nullptr: none
        const char* location;  // the "MSINFO" folder value; nullptr: none
        bool toolInFolder;
        long startResult;
        std::string expectedStart;  // empty: nothing is started
        bool unavailable;
        DWORD pathType = REG_SZ;
    } cases[] = {
        {"PATH present", tool.c_str(), folder.c_str(), true, 0, tool, false},
        {"PATH present, start fails", tool.c_str(), nullptr, false, ERROR_FILE_NOT_FOUND, tool, true},
        {"PATH empty", "", folder.c_str(), true, 0, "", true},
        // Read as found, but it leaves the path empty: nothing to start.
        {"PATH expandable", tool.c_str(), folder.c_str(), true, 0, "", true, REG_EXPAND_SZ},
        {"folder only, tool in it", nullptr, folder.c_str(), true, 0, inFolder, false},
        {"folder only, tool missing", nullptr, folder.c_str(), false, 0, "", true},
        {"neither", nullptr, nullptr, false, 0, "", true},
    };
    for (const auto& c : cases) {
        toolPath.Set(c.path, c.pathType);
        toolFolder.Set(c.location);
        test::StandIns files;
        if (c.toolInFolder) {
            ASSERT_TRUE(files.Place(inFolder)) << c.name;
        }
        RecordedStarts starter;
        starter.result = c.startResult;
        messages.shown.clear();

        StartSysInfo(messages, owner, starter);

        const std::vector<Started> expectedStarts =
            c.expectedStart.empty() ? std::vector<Started>{} : std::vector<Started>{{c.expectedStart, "", SW_SHOWNORMAL}};
        EXPECT_EQ(starter.started, expectedStarts) << c.name;
        const std::vector<Shown> expectedShown =
            c.unavailable ? std::vector<Shown>{{owner, kSysInfoUnavailable, "Quorvane", MB_OK}} : std::vector<Shown>{};
        EXPECT_EQ(messages.shown, expectedShown) << c.name;
    }
}

TEST_F(StartSysInfoTest, StartsTheToolItselfNotAProgramWhereItsPathHasABlank)
{
    const std::string tool = "C:\\Quorvane Tests\\Sys Info\\msinfo32.exe";
    const std::string trap = "C:\\Quorvane.exe";
    test::StandIns standIns;
    ASSERT_TRUE(standIns.Place(tool));
    ASSERT_TRUE(standIns.Place(trap));
    toolPath.Set(tool.c_str());

    // The trap is set: the path as a plain command line starts C:\Quorvane.exe.
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    std::string commandLine = tool;
    ASSERT_TRUE(
        CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, kPatienceMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(test::WaitForMarker(trap, kPatienceMs));
    standIns.ClearMarkers();

    StartSysInfo(messages, owner);
    EXPECT_EQ(test::WaitForMarker(tool, kPatienceMs), "\"" + tool + "\"");
    EXPECT_FALSE(test::WaitForMarker(trap, 0));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace quorvane
