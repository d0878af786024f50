// Reading the system information tool's location from the registry.
#include "info/sys_info.h"

#include <gtest/gtest.h>
#include <windows.h>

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

    const struct {
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {"Text", true, "C:\\Program Files\\MSINFO32.EXE"},
        {"NoTerminator", true, "abc"},
        {"Number", true, "&h2003F"},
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

}  // namespace
}  // namespace quorvane
