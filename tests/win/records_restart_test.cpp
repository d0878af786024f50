// The records of the saves across the end of Wine itself. Run in phases by
// tests/records_restart.sh on a fresh prefix, which ends every process of the
// prefix (wineserver -k) after each phase, as a power cut or the task manager
// would end the program: a save; after the next start "Undo Last Save" gives
// back the registry as it was, keys included; a save again; after the next
// start "Saved Changes" lists both and undoes the second.
#include "core/express_plan.h"
#include "optimizer/optimizer_ids.h"
#include "shell/shell_ids.h"
#include "tests/win/keyboard_input.h"
#include "tests/win/program_driving.h"
#include "tests/win/registry_reading.h"
#include "tests/win/stand_in.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quorvane {
namespace {

using test::FindChild;
using test::VisibleWindow;
using test::WaitFor;

const std::vector<RegistryOperation> kPlan = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable);

// What the save touches, as text: every value of every key it writes to,
// and which of those keys, and of the keys above them, are there.
std::string RegistryPicture()
{
    std::ostringstream picture;
    for (const auto& [key, values] : test::ReadKeys(kPlan))
        for (const auto& [name, value] : values) {
            picture << key << '\\' << name << ' ' << value.first;
            for (const auto byte : value.second) picture << ' ' << static_cast<int>(byte);
            picture << '\n';
        }
    for (const auto& operation : kPlan)
        for (std::size_t end = operation.subKey.find('\\');; end = operation.subKey.find('\\', end + 1)) {
            const std::string path = operation.subKey.substr(0, end);
            HKEY key;
            if (RegOpenKeyExA(test::RootKey(operation.root), path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
                picture << "key " << static_cast<unsigned>(operation.root) << '\\' << path << '\n';
                RegCloseKey(key);
            }
            if (end == std::string::npos) break;
        }
    return picture.str();
}

std::string BeforeFile()
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "Quorvane registry before the save.txt";
}

class RecordsAcrossRestart : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string exe = test::OwnFolder() + QUORVANE_EXE;
        STARTUPINFOA startup = {sizeof startup};
        ASSERT_TRUE(CreateProcessA(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process));
        main = WaitFor([] { return VisibleWindow(shell::kMainWindowClass, nullptr); });
        ASSERT_NE(main, nullptr) << "the main window did not come";
    }
    // The program is left running: the phase's end ends it with everything else.
    void TearDown() override
    {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    std::string Before()
    {
        std::ifstream file(BeforeFile());
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    void SaveWindows98HighSpeed()
    {
        HWND button = FindChild(main, shell::kOptimizerButton);
        PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        HWND dialog = WaitFor([] { return VisibleWindow("#32770", "Connection Optimizer"); });
        ASSERT_NE(dialog, nullptr);
        SendMessageA(FindChild(dialog, optimizer::kVersionList), CB_SETCURSEL, 1, 0);
        SendMessageA(FindChild(dialog, optimizer::kHighSpeedOption), BM_CLICK, 0, 0);
        PostMessageA(FindChild(dialog, optimizer::kSaveButton), BM_CLICK, 0, 0);
        BackToMenuFromCompletion(shell::kCompletionCaption);
    }
    // The completion of a save, or of an undo by its own title.
    void BackToMenuFromCompletion(const char* caption)
    {
        HWND done = WaitFor([caption] { return VisibleWindow("#32770", caption); });
        ASSERT_NE(done, nullptr) << "no completion";
        PostMessageA(FindChild(done, shell::kBackToMenuButton), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitFor([done] { return !IsWindow(done); }));
    }
    // The tray menu opened as the shell reports a right click, and an item chosen by its letter.
    void ChooseFromTrayMenu(WORD key)
    {
        HWND tray = FindWindowA(shell::kTrayWindowClass, nullptr);
        PostMessageA(tray, WM_MOUSEMOVE, 0, MAKELPARAM(WM_RBUTTONUP, 0));
        ASSERT_TRUE(WaitFor([] { return FindWindowA("#32768", nullptr); })) << "no menu";
        test::Press({key});
    }

    PROCESS_INFORMATION process = {};
    HWND main = nullptr;
};

TEST_F(RecordsAcrossRestart, DISABLED_1_SaveThenEnd)
{
    const std::string before = RegistryPicture();
    ASSERT_EQ(before.find("VxD\\MSTCP\\Parameters"), std::string::npos) << "a fresh prefix has no such key";
    std::ofstream(BeforeFile()) << before;
    SaveWindows98HighSpeed();
    EXPECT_NE(RegistryPicture(), before);
    EXPECT_NE(RegistryPicture().find("VxD\\MSTCP\\Parameters"), std::string::npos) << "the save made keys";
}

TEST_F(RecordsAcrossRestart, DISABLED_2_UndoLastSaveAfterTheEnd)
{
    const std::string before = Before();
    ASSERT_FALSE(before.empty());
    ASSERT_NE(RegistryPicture(), before) << "the save was kept";
    ChooseFromTrayMenu('U');
    BackToMenuFromCompletion(shell::kUndoneCaption);
    EXPECT_EQ(RegistryPicture(), before) << "values and keys as before the save";
    SaveWindows98HighSpeed();
    EXPECT_NE(RegistryPicture(), before);
}

TEST_F(RecordsAcrossRestart, DISABLED_3_SavedChangesAfterTheEnd)
{
    const std::string before = Before();
    ASSERT_NE(RegistryPicture(), before) << "the second save was kept";
    ChooseFromTrayMenu('S');
    HWND window = WaitFor([] { return VisibleWindow("#32770", shell::kSavedChangesCaption); });
    ASSERT_NE(window, nullptr);
    HWND saves = FindChild(window, shell::kSaveList);
    EXPECT_EQ(SendMessageA(saves, LVM_GETITEMCOUNT, 0, 0), 2) << "both saves, the first undone";
    HWND undo = FindChild(window, shell::kUndoBackButton);
    ASSERT_TRUE(IsWindowEnabled(undo)) << "the newest is chosen, and not undone yet";
    PostMessageA(undo, BM_CLICK, 0, 0);
    HWND done = WaitFor([] { return VisibleWindow("#32770", shell::kUndoneCaption); });
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(RegistryPicture(), before);
    PostMessageA(FindChild(done, shell::kExitButton), BM_CLICK, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace quorvane
