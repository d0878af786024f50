// quorvane.exe started with arguments, as a logon script starts it: exit
// codes, the real (Wine) registry, the registry editor merging an export, and
// no window of the program's ever shown with /quiet.
#include "core/express_plan.h"
#include "core/registry_snapshot.h"
#include "core/save_report.h"
#include "core/unattended_run.h"
#include "platform/win32_registry_store.h"
#include "shell/shell_ids.h"
#include "tests/win/machine_registry.h"
#include "tests/win/registry_reading.h"
#include "tests/win/stand_in.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace quorvane {
namespace {

using test::ReadKeys;

// Upper bound for every wait on a started program or a window of it.
constexpr DWORD kPatienceMs = 20000;
const std::string kTcpip = "System\\CurrentControlSet\\Services\\Tcpip\\Parameters";

struct VisibleSearch {
    DWORD process;
    bool found;
};

// EnumWindows callback: marks the search found when a visible top-level window belongs to the
// process, and returns FALSE to stop the enumeration once it has.
BOOL CALLBACK MatchVisibleOf(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<VisibleSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && IsWindowVisible(window)) search->found = true;
    return !search->found;
}

bool ShowsAWindow(DWORD process)
{
    VisibleSearch search{process, false};
    EnumWindows(MatchVisibleOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Finished {
    // STILL_ACTIVE stays as the exit code when the process cannot be started, a value no step
    // expects.
    DWORD exitCode = STILL_ACTIVE;
    bool showedAWindow = false;
};

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        folder = std::string(temp) + "quorvane command line\\";
        // The result is ignored, so a folder left by an earlier run is simply reused.
        CreateDirectoryA(folder.c_str(), nullptr);
        test::RemoveSaveRecords();  // other tests' saves are not this one's to undo
    }
    void TearDown() override
    {
        for (const char* name : {"xp cable.reg", "run.log", "rows.tsv"}) DeleteFileA((folder + name).c_str());
        // RemoveDirectoryA removes only an empty folder, so a file other than these three keeps it
        // in place.
        RemoveDirectoryA(folder.c_str());
        test::RemoveSaveRecords();
    }

    // Runs the program to its end, watching all the while for a window of its.
    static Finished Quorvane(const std::string& arguments)
    {
        // The executable's path is quoted so a folder with spaces still parses as one argument.
        return Started('"' + test::OwnFolder() + QUORVANE_EXE + "\" " + arguments, true);
    }
    static Finished Started(std::string commandLine, bool watch)
    {
        STARTUPINFOA startup = {sizeof startup};
        PROCESS_INFORMATION process = {};
        Finished run;
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            ADD_FAILURE() << "could not start " << commandLine;
            return run;
        }
        const DWORD start = GetTickCount();
        // Polling every 5 ms lets even a briefly shown window be caught; after kPatienceMs the
        // process is killed with code 99 and the test fails.
        while (WaitForSingleObject(process.hProcess, 5) == WAIT_TIMEOUT) {
            if (watch && ShowsAWindow(process.dwProcessId)) run.showedAWindow = true;
            // Unsigned subtraction keeps the elapsed time right even when GetTickCount wraps.
            if (GetTickCount() - start > kPatienceMs) {
                ADD_FAILURE() << commandLine << " did not end";
                TerminateProcess(process.hProcess, 99);
                break;
            }
        }
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return run;
    }

    std::string folder;
};

TEST_F(CommandLineTest, QuietRunsGiveTheirExitCodesAndShowNothing)
{
    const auto plan = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable);
    const auto before = ReadKeys(plan);
    const std::string farKey = "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0009";
    ASSERT_FALSE(test::MachineKeyExists(farKey));

    const struct {
        const char* arguments;
        DWORD exitCode;
        bool saved;  // the 98 save's values are in the registry afterwards
    } steps[] = {
        {"/undo /quiet", 3, false},
        {"/express:xp,bogus /quiet", 1, false},
        {"/EXPRESS:98,Cable /QUIET", 0, true},
        {"/undo /quiet", 0, false},
        {"/undo /quiet", 3, false},
    };
    // Steps run in order and each depends on the last: an undo before any save gives 3, a bad
    // express gives 1, the upper-case save gives 0, the next undo gives 0 and restores "before",
    // and a second undo gives 3 again.
    for (const auto& step : steps) {
        const Finished run = Quorvane(step.arguments);
        EXPECT_EQ(run.exitCode, step.exitCode) << step.arguments;
        EXPECT_FALSE(run.showedAWindow) << step.arguments;
        if (step.saved) {
            for (const auto& op : plan) {
                const auto values = test::ReadKey(op.root, op.subKey);
                const auto found = values.find(op.valueName);
                ASSERT_NE(found, values.end()) << op.subKey << '\\' << op.valueName;
                EXPECT_EQ(found->second.first, static_cast<DWORD>(op.valueType)) << op.valueName;
                // Both the type and the encoded bytes of every planned value must match what the
                // plan specifies.
                EXPECT_EQ(found->second.second, EncodeRegistryData(op.valueType, op.data)) << op.valueName;
            }
        } else {
            EXPECT_EQ(ReadKeys(plan), before) << step.arguments;
            // A key the save creates must be absent whenever no save is in effect.
            EXPECT_FALSE(test::MachineKeyExists(farKey)) << step.arguments;
        }
    }
}

TEST_F(CommandLineTest, WithoutQuietWordsNotUnderstoodShowTheUsage)
{
    const std::string commandLine = '"' + test::OwnFolder() + QUORVANE_EXE + "\" /express:xp,bogus";
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    // commandLine is const, so a copy supplies the writable buffer CreateProcessA needs.
    ASSERT_TRUE(CreateProcessA(nullptr, std::string(commandLine).data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    HWND usage = nullptr;
    for (DWORD start = GetTickCount(); !usage && GetTickCount() - start < kPatienceMs; Sleep(50))
        usage = FindWindowA("#32770", std::string(kUsageTitle).c_str());
    ASSERT_NE(usage, nullptr) << "no usage was shown";
    // Pressing OK on the usage box must end the program with exit code 1.
    PostMessageA(usage, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, kPatienceMs), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 1u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

TEST_F(CommandLineTest, AnExportMergedByTheRegistryEditorGivesWhatTheSaveGives)
{
    const auto plan = ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::Cable);
    Win32RegistryStore registry;
    // Taken before anything runs, so the registry can be put back after the merge, which leaves no
    // save record to undo.
    const auto snapshot = TakeSnapshot(registry, plan);
    const auto before = ReadKeys(plan);
    const std::string file = folder + "xp cable.reg";

    ASSERT_EQ(Quorvane("/export:xp,cable \"" + file + "\" /quiet").exitCode, 0u);
    EXPECT_EQ(ReadKeys(plan), before) << "an export changes nothing";
    ASSERT_EQ(Started("regedit.exe /s \"" + file + '"', false).exitCode, 0u);
    const auto merged = ReadKeys(plan);
    // The merged export must change something, or matching the save below would prove nothing.
    EXPECT_NE(merged, before);

    // Back as it was by hand (the merge is no save of the program's), then the save.
    ASSERT_TRUE(RunPlan(registry, RestorePlan(snapshot)).Succeeded());
    ASSERT_EQ(ReadKeys(plan), before);
    ASSERT_EQ(Quorvane("/express:xp,cable /quiet").exitCode, 0u);
    EXPECT_EQ(ReadKeys(plan), merged);
    // The undo both cleans up after the save and must itself succeed.
    EXPECT_EQ(Quorvane("/undo /quiet").exitCode, 0u);
}

TEST_F(CommandLineTest, ARefusedWriteIsExitCodeTwoAndLeavesNothingBehind)
{
    // The TCP/IP parameters key is made read-only so the save's writes there are refused.
    const test::ReadOnlyMachineKey locked(kTcpip);
    ASSERT_TRUE(locked.Locked());
    const std::string log = folder + "run.log";
    const Finished run = Quorvane("/express:2000,dialup /quiet \"/log:" + log + '"');
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_FALSE(run.showedAWindow);
    // A refused quiet save must not leave a main window behind either.
    EXPECT_EQ(FindWindowA(shell::kMainWindowClass, nullptr), nullptr);

    // Only the first 4096 bytes of the log are read; the buffer is cut to what was read.
    std::string text(4096, '\0');
    HANDLE file = CreateFileA(log.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    EXPECT_NE(text.find("could not set HKEY_LOCAL_MACHINE\\" + kTcpip + "\\TcpWindowSize = 2144"), std::string::npos)
        << text;
    EXPECT_NE(text.find("/express:2000,dialup: failed, 7 of 11 values could not be written"), std::string::npos)
        << text;
}

TEST_F(CommandLineTest, ARunningCopyIsLeftAlone)
{
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION running = {};
    const std::string exe = test::OwnFolder() + QUORVANE_EXE;
    // A copy started with no arguments, whose main window is awaited before the quiet run.
    ASSERT_TRUE(CreateProcessA(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &running));
    HWND main = nullptr;
    for (DWORD start = GetTickCount(); !main && GetTickCount() - start < kPatienceMs; Sleep(50))
        main = FindWindowA(shell::kMainWindowClass, nullptr);
    EXPECT_NE(main, nullptr);

    const std::string rows = folder + "rows.tsv";
    EXPECT_EQ(Quorvane("/preview:nt4,cable \"" + rows + "\" /quiet").exitCode, 0u);
    EXPECT_NE(GetFileAttributesA(rows.c_str()), INVALID_FILE_ATTRIBUTES);
    // The quiet preview must finish and write its rows while the first copy keeps running
    // untouched.
    EXPECT_EQ(WaitForSingleObject(running.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    TerminateProcess(running.hProcess, 0);
    WaitForSingleObject(running.hProcess, kPatienceMs);
    CloseHandle(running.hThread);
    CloseHandle(running.hProcess);
}

}  // namespace
}  // namespace quorvane
