// The way back on Wine's real registry: a backup written from the preview and
// merged by Wine's own registry editor, and "Undo Last Save", each give back
// the values as they were before a save.
#include "core/express_plan.h"
#include "optimizer/optimizer_ids.h"
#include "platform/win32_registry_store.h"
#include "shell/application.h"
#include "shell/shell_ids.h"
#include "shell/tray_rules.h"
#include "tests/core/adapter_registry.h"
#include "tests/win/list_view_reading.h"
#include "tests/win/machine_registry.h"
#include "tests/win/optimizer_fakes.h"
#include "tests/win/registry_reading.h"
#include "ui/controls.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace shell;
using test::ReadKeys;

// Runs the Windows directory's regedit.exe with /S on the given .reg file and waits up to 30
// seconds; true only when the process ends within that time, since its exit code is never read.
// The path is quoted so a temp folder with spaces still works.
bool Merge(const std::string& regFile)
{
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, sizeof folder);
    std::string line = "\"" + std::string(folder) + "\\regedit.exe\" /S \"" + regFile + "\"";
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write into the command line, so it gets the string's own non-const buffer
    // rather than a literal.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    const bool ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

// One object stands in for four shell services: opening, tray add/remove and restart report
// success without doing anything, while starting a program always fails with ERROR_FILE_NOT_FOUND.
class NoShellServices final : public PageOpener, public NotificationArea, public SystemRestart, public ProgramStarter {
public:
    long Open(HWND, const std::string&) override { return 0; }
    bool Add(const NOTIFYICONDATAA&) override { return true; }
    bool Remove(const NOTIFYICONDATAA&) override { return true; }
    long Restart() override { return 0; }
    long Start(const std::string&, const std::string&, int) override { return ERROR_FILE_NOT_FOUND; }
};

class BackUpAndUndoOnWine : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come before app.Start, which creates the windows with common controls.
        InitCommonControls();
        char folder[MAX_PATH] = {};
        GetTempPathA(sizeof folder, folder);
        backup = std::string(folder) + "Quorvane backup test.reg";
        // Values and save records left by an earlier run are cleared first, so "before" in each
        // test reflects only what this SetUp plants.
        Clear();
        test::RemoveSaveRecords();
        // Some values there already, some with another type than the save
        // writes, beside values of others; the rest absent.
        const std::string mstcp(MstcpKey.subKey);
        WriteRegistryValue(registry, MstcpKey.root, std::string(NetTransKeys[0].subKey), "MaxMTU", DW, std::string("1400"));
        WriteRegistryValue(registry, MstcpKey.root, std::string(NetTransKeys[0].subKey), "DriverDesc", SZ,
                           std::string("TCP/IP \\ \"dial-up\" \xE9"));
        // Quotes, a backslash and a high-ANSI letter, for the registry editor to read.
        WriteRegistryValue(registry, MstcpKey.root, mstcp, "DefaultTTL", SZ, std::string("12\\8 \"old\" \xE9"));
        // A two-byte value under a type other than REG_SZ or REG_DWORD, so the save's overwrite
        // and the undo's restore must also bring back the old type.
        WriteRegistryValue(registry, MstcpKey.root, mstcp, "DefaultRcvWindow", static_cast<RegistryValueType>(3),
                           RegistryBytes{0x01, 0xFF});
        WriteRegistryValue(registry, UserInternetSettingsKey.root, std::string(UserInternetSettingsKey.subKey),
                           "MaxConnectionsPerServer", DW, std::string("4"));
        // The application starts only after the registry is planted, so whatever it reads at start
        // sees these values.
        app.Start(0);
    }
    void TearDown() override
    {
        // The window closes before the registry is cleared, so the application does no further
        // work on the values being removed.
        app.Main().RequestClose(CloseReason::ByProgram);
        Clear();
        test::RemoveSaveRecords();
        DeleteFileA(backup.c_str());
    }
    // Runs every operation of the 98 restore plan through the real store, then deletes DriverDesc
    // by hand, the one planted value removed here by name.
    void Clear()
    {
        for (const auto& operation : ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Restore))
            CarryOut(registry, operation);
        DeleteRegistryValue(registry, MstcpKey.root, std::string(NetTransKeys[0].subKey), "DriverDesc");
    }
    HWND OptimizerItem(int id) { return app.Optimizer().Item(id); }
    void ChooseWindows98HighSpeed()
    {
        app.Optimizer().Show();
        // CB_SETCURSEL picks the second entry of the version list; the high-speed option is then
        // clicked as a user would.
        SendMessageA(OptimizerItem(optimizer::kVersionList), CB_SETCURSEL, 1, 0);
        SendMessageA(OptimizerItem(optimizer::kHighSpeedOption), BM_CLICK, 0, 0);
    }
    // ASSERT_TRUE inside this helper ends only Save itself on failure, not the calling test, which
    // then goes on with the window still on screen.
    void Save()
    {
        ChooseWindows98HighSpeed();
        SendMessageA(OptimizerItem(optimizer::kSaveButton), BM_CLICK, 0, 0);
        ASSERT_TRUE(app.Completion().Open());
        SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
    }

    // Registry types as the store's own enum, cast from the windows.h constants.
    const RegistryValueType SZ = static_cast<RegistryValueType>(REG_SZ);
    const RegistryValueType DW = static_cast<RegistryValueType>(REG_DWORD);
    // Used as the set of locations ReadKeys compares before and after, whichever save or undo a
    // test performs.
    const std::vector<RegistryOperation> plan = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable);
    Win32RegistryStore registry;
    test::RecordingMessages messages;
    test::FakeSaveAs saveAs;
    NoShellServices shell;
    Application app{{registry, messages, shell, shell, shell, shell, saveAs}};
    std::string backup;
};

TEST_F(BackUpAndUndoOnWine, TheBackupMergedByRegeditGivesBackTheValuesBeforeTheSave)
{
    const auto before = ReadKeys(plan);
    ChooseWindows98HighSpeed();
    SendMessageA(OptimizerItem(optimizer::kPreviewButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.Preview().Open());
    saveAs.answer = backup;
    // The fake save-as dialog answers with the temp path, so the backup lands where TearDown
    // deletes it.
    SendMessageA(app.Preview().Item(preview::kBackUpButton), BM_CLICK, 0, 0);
    // Exactly one message box, and it must carry the information icon; any other icon fails with
    // its text shown.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION)) << messages.shown[0].text;
    SendMessageA(app.Preview().Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(ReadKeys(plan), before) << "a backup writes no registry value";

    // The version and option chosen before the preview are still set, so the save writes the same
    // plan the backup was made from.
    SendMessageA(OptimizerItem(optimizer::kSaveButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.Completion().Open());
    // The save must change something, or the merge restoring "before" would prove nothing.
    ASSERT_NE(ReadKeys(plan), before);
    ASSERT_TRUE(Merge(backup));
    EXPECT_EQ(ReadKeys(plan), before);
}

// The keys too: those the save made go again, the one with a value of
// another program (NetTrans\0000) and those above it stay.
TEST_F(BackUpAndUndoOnWine, UndoLastSaveGivesBackTheValuesBeforeTheSave)
{
    // Lists which keys from three paths, and every ancestor of each, exist. Example: "A\B\C" (size
    // 5) is checked, then rfind from 4 cuts at 3 to "A\B", then from 2 cuts at 1 to "A", then
    // rfind from 0 gives npos and the walk stops. Comparing the lists before and after catches
    // keys made as well as keys removed.
    const auto machineKeys = [this] {
        std::vector<std::string> present;
        for (std::string subKey : {std::string(MstcpParametersKey.subKey), std::string(IcsGeneralKey.subKey),
                                   std::string(NetTransKeys[9].subKey)})
            for (std::size_t cut = subKey.size(); cut != std::string::npos; cut = subKey.rfind('\\', cut - 1)) {
                subKey.resize(cut);
                if (test::MachineKeyExists(subKey)) present.push_back(subKey);
            }
        return present;
    };
    // Saves of other tests may have made them.
    for (std::size_t i = 1; i < NetTransKeys.size(); ++i)
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, std::string(NetTransKeys[i].subKey).c_str());
    const auto before = ReadKeys(plan);
    const auto keysBefore = machineKeys();
    // Preconditions: the far NetTrans key is absent and the first one present, so the undo is seen
    // to remove only what the save created.
    ASSERT_FALSE(test::MachineKeyExists(std::string(NetTransKeys[9].subKey)));
    ASSERT_TRUE(test::MachineKeyExists(std::string(NetTransKeys[0].subKey)));
    Save();
    ASSERT_NE(ReadKeys(plan), before);
    ASSERT_TRUE(test::MachineKeyExists(std::string(NetTransKeys[9].subKey)));
    // Undo goes through the tray window's menu command, as a user choosing "Undo Last Save" would.
    SendMessageA(app.Main().Tray().Handle(), WM_COMMAND, kUndoItem, 0);
    EXPECT_TRUE(app.Completion().Open());
    // An undo that could not restore a value would show a message; none may appear.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ReadKeys(plan), before);
    EXPECT_EQ(machineKeys(), keysBefore);
    EXPECT_FALSE(test::MachineKeyExists(std::string(NetTransKeys[9].subKey)));
    EXPECT_TRUE(test::MachineKeyExists(std::string(NetTransKeys[0].subKey)));
}

// An XP machine's adapters planted in Wine's registry: the Advanced save
// writes the MTU under each, undo takes it back, keys included.
class AdapterSaveOnWine : public BackUpAndUndoOnWine {
protected:
    void SetUp() override
    {
        // Planting happens before the base SetUp starts the application, so the adapter list sees
        // the planted machine; TearDown runs in reverse, closing the application before removing
        // the keys.
        RemoveAdapters();
        test::Plant(registry, test::XpMachine());
        BackUpAndUndoOnWine::SetUp();
    }
    void TearDown() override
    {
        BackUpAndUndoOnWine::TearDown();
        RemoveAdapters();
    }
    static void RemoveAdapters()
    {
        // Deepest first; what Wine's prefix has of its own stays.
        std::vector<std::string> keys;
        for (const auto& planted : test::XpMachine()) keys.push_back(planted.key);
        // NdisWan keys are listed from deepest to top, so each parent is already empty when its
        // turn comes.
        for (const char* made : {"\\Parameters\\Protocols\\0", "\\Parameters\\Protocols", "\\Parameters", ""})
            keys.push_back("System\\CurrentControlSet\\Services\\NdisWan" + std::string(made));
        for (const char* guid : {test::kLan, test::kWireless})
            keys.push_back(std::string(kNetworkConnectionsKey) + "\\" + guid);
        for (const auto& key : keys)
            if (key != test::kLinkage) RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
        HKEY linkage;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, test::kLinkage.c_str(), 0, KEY_SET_VALUE, &linkage) == ERROR_SUCCESS) {
            RegDeleteValueA(linkage, "Bind");
            RegCloseKey(linkage);
        }
    }
    void ChooseWindowsXp()
    {
        app.Optimizer().Show();
        HWND versions = OptimizerItem(optimizer::kVersionList);
        SendMessageA(versions, CB_SETCURSEL, 5, 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the change notice is sent to the optimizer by
        // hand to make it react to the sixth entry.
        SendMessageA(app.Optimizer().Handle(), WM_COMMAND, MAKEWPARAM(optimizer::kVersionList, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(versions));
    }
    void ChooseAdapter(int item)
    {
        HWND list = OptimizerItem(optimizer::kAdapterList);
        SendMessageA(list, CB_SETCURSEL, item, 0);
        // Same as for the version list: the change notice goes to the advanced panel, which
        // handles the adapter list's selection.
        SendMessageA(OptimizerItem(optimizer::kAdvancedPanel), WM_COMMAND,
                     MAKEWPARAM(optimizer::kAdapterList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    void SaveMtu(const char* mtu)
    {
        SetWindowTextA(OptimizerItem(optimizer::kMtuBox), mtu);  // "Other:" is chosen from the start
        SendMessageA(OptimizerItem(optimizer::kAdvancedSaveButton), BM_CLICK, 0, 0);
        // On failure the last message box's text is shown, the likeliest reason the completion
        // page did not open.
        ASSERT_TRUE(app.Completion().Open()) << (messages.shown.empty() ? "" : messages.shown.back().text);
        SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
    }
    // Reads a value as a DWORD only when it exists, is REG_DWORD and has exactly four bytes;
    // otherwise nullopt. The bytes are little-endian: 78 05 00 00 gives 0x578, 1400.
    static std::optional<DWORD> Dword(const std::string& key, const char* name)
    {
        const auto values = test::ReadKey(MstcpKey.root, key);  // HKEY_LOCAL_MACHINE
        const auto value = values.find(name);
        if (value == values.end() || value->second.first != REG_DWORD || value->second.second.size() != 4)
            return std::nullopt;
        const auto& bytes = value->second.second;
        return DWORD{bytes[0]} | DWORD{bytes[1]} << 8 | DWORD{bytes[2]} << 16 | DWORD{bytes[3]} << 24;
    }
    // Collects one column's text from every row of a list view, top to bottom.
    std::vector<std::string> ListedNames(HWND list, int column)
    {
        const test::ListViewReading reading(list);
        std::vector<std::string> names;
        for (int row = 0; row < reading.Count(); ++row) names.push_back(reading.Cell(row, column));
        return names;
    }
};

TEST_F(AdapterSaveOnWine, TheMtuGoesToEveryAdapterOrTheChosenOneAndUndoPutsAllBack)
{
    const std::string lan = test::Interface(test::kLan), wireless = test::Interface(test::kWireless);
    std::vector<RegistryOperation> everything;
    // Built only to name every adapter's MTU location for the before/after comparison; the "1" is
    // never written.
    AddAdapterMtuWrites(everything, {ListNetworkAdapters(registry, WindowsPlatform::WindowsXP), std::nullopt}, "1");
    const auto before = test::ReadKeys(everything);
    ASSERT_FALSE(test::MachineKeyExists("System\\CurrentControlSet\\Services\\NdisWan"));

    ChooseWindowsXp();
    // The adapter list is expected to hold four entries, with "All adapters" selected at first.
    ASSERT_EQ(ComboBox(OptimizerItem(optimizer::kAdapterList)).Count(), 4);
    EXPECT_EQ(WindowText(OptimizerItem(optimizer::kAdapterList)), "All adapters");
    SaveMtu("1400");
    EXPECT_EQ(Dword(lan, "MTU"), 1400u);
    EXPECT_EQ(Dword(wireless, "MTU"), 1400u);
    // With all adapters chosen the save also writes the dial-up key's values beside each adapter's
    // MTU.
    EXPECT_EQ(Dword(test::kDialUpKey, "ProtocolType"), 0x800u);
    EXPECT_EQ(Dword(test::kDialUpKey, "PPPProtocolType"), 0x21u);
    EXPECT_EQ(Dword(test::kDialUpKey, "ProtocolMTU"), 1400u);

    // The version is chosen again before picking an adapter, then entry 1, which the assertions
    // below show is the LAN adapter.
    ChooseWindowsXp();
    ChooseAdapter(1);
    // The line for the chosen adapter must start with its current MTU, the 1400 just saved.
    EXPECT_EQ(WindowText(OptimizerItem(optimizer::kAdapterMtuLine)).rfind("Now: 1400", 0), 0u);
    SetWindowTextA(OptimizerItem(optimizer::kMtuBox), "1300");
    // The preview names the adapter its row is for.
    SendMessageA(OptimizerItem(optimizer::kAdvancedPreviewButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(app.Preview().Open());
    const auto names = ListedNames(app.Preview().Item(preview::kValueList), preview::kNameColumn);
    ASSERT_FALSE(names.empty());
    // Wine keeps NetworkCards of its own and may rewrite it when the IP helper
    // is asked: the card's part of a name is left to the in-process tests.
    EXPECT_EQ(names[0].rfind("MTU (Local Area Connection", 0), 0u) << names[0];
    SendMessageA(app.Preview().Handle(), WM_COMMAND, IDCANCEL, 0);
    // Second save with only one adapter chosen: only the LAN MTU may change; the wireless MTU and
    // the dial-up value keep 1400.
    SaveMtu("1300");
    EXPECT_EQ(Dword(lan, "MTU"), 1300u);
    EXPECT_EQ(Dword(wireless, "MTU"), 1400u) << "only the chosen adapter changes";
    EXPECT_EQ(Dword(test::kDialUpKey, "ProtocolMTU"), 1400u);

    // "Current Settings..." from the tray lists each adapter's MTU.
    SendMessageA(app.Main().Tray().Handle(), WM_COMMAND, kCurrentSettingsItem, 0);
    ASSERT_TRUE(app.CurrentSettings().Open());
    HWND versions = app.CurrentSettings().Item(preview::kVersionChoice);
    SendMessageA(versions, CB_SETCURSEL, 5, 0);
    SendMessageA(app.CurrentSettings().Handle(), WM_COMMAND, MAKEWPARAM(preview::kVersionChoice, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(versions));
    const auto current = ListedNames(app.CurrentSettings().Item(preview::kValueList), 1);
    ASSERT_GE(current.size(), 3u);
    // The last three rows must be the LAN, wireless and dial-up MTUs in that order.
    EXPECT_EQ(current[current.size() - 3].rfind("MTU (Local Area Connection", 0), 0u);
    EXPECT_EQ(current[current.size() - 2].rfind("MTU (Wireless Network Connection", 0), 0u);
    EXPECT_EQ(current.back(), "ProtocolMTU (Dial-up, PPPoE and VPN)");
    SendMessageA(app.CurrentSettings().Handle(), WM_COMMAND, IDCANCEL, 0);

    // Two saves were made, so two undos are needed, each opening the completion page, to get back
    // to the state before the first.
    for (int undo = 0; undo < 2; ++undo) {
        SendMessageA(app.Main().Tray().Handle(), WM_COMMAND, kUndoItem, 0);
        ASSERT_TRUE(app.Completion().Open()) << undo;
        SendMessageA(app.Completion().Item(kBackToMenuButton), BM_CLICK, 0, 0);
    }
    // The streamed text is evaluated only when the expectation fails, so front() is reached only
    // when the list is not empty.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(test::ReadKeys(everything), before);
    // The undo must also remove the NdisWan key the save created, not just its values.
    EXPECT_FALSE(test::MachineKeyExists("System\\CurrentControlSet\\Services\\NdisWan"));
}

}  // namespace
}  // namespace quorvane
