// The Windows versions the user can choose and the registry keys each one uses.
#pragma once

#include "core/registry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/detail/hide_windows_macros.h"

namespace quorvane {

enum class WindowsPlatform { Windows95, Windows98, WindowsMe, WindowsNT4, Windows2000, WindowsXP };

// The version list's items, in list order.
inline constexpr std::array<std::string_view, 6> kPlatformTexts = {
    "Windows 95", "Windows 98", "Windows Me", "Windows NT4", "Windows 2000", "Windows XP",
};
inline constexpr std::array<WindowsPlatform, 6> kPlatforms = {
    WindowsPlatform::Windows95,  WindowsPlatform::Windows98,   WindowsPlatform::WindowsMe,
    WindowsPlatform::WindowsNT4, WindowsPlatform::Windows2000, WindowsPlatform::WindowsXP,
};

// Exact, case-sensitive match against the list texts; nothing else is a platform.
std::optional<WindowsPlatform> PlatformFromText(std::string_view text);
std::string_view PlatformText(WindowsPlatform platform);

struct RegistryKey {
    RegistryRoot root;
    std::string_view subKey;
};

// Always addressed all ten, whether or not the machine has that many transports.
inline constexpr std::array<RegistryKey, 10> NetTransKeys = {{
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0001"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0002"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0003"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0004"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0005"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0006"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0007"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0008"},
    {RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0009"},
}};
inline constexpr RegistryKey MstcpKey{RegistryRoot::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\VxD\\MSTCP"};
inline constexpr RegistryKey MstcpParametersKey{RegistryRoot::HKEY_LOCAL_MACHINE,
                                                "System\\CurrentControlSet\\Services\\VxD\\MSTCP\\Parameters"};
inline constexpr RegistryKey IcsGeneralKey{RegistryRoot::HKEY_LOCAL_MACHINE,
                                           "System\\CurrentControlSet\\Services\\ICSharing\\Settings\\General"};
inline constexpr RegistryKey TcpipParametersKey{RegistryRoot::HKEY_LOCAL_MACHINE,
                                                "System\\CurrentControlSet\\Services\\Tcpip\\Parameters"};
inline constexpr RegistryKey UserInternetSettingsKey{RegistryRoot::HKEY_CURRENT_USER,
                                                     "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"};
inline constexpr RegistryKey DefaultUserInternetSettingsKey{
    RegistryRoot::HKEY_USERS, ".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"};

// Windows 98, Me, 2000 and XP: their saves turn on window scaling, which lets
// a receive window grow to kScaledWindowLimit; 95 and NT4 cannot scale.
bool SavesTurnOnWindowScaling(WindowsPlatform platform);
inline constexpr std::uint32_t kScaledWindowLimit = 1'073'725'440;  // 65535 x 2^14
// Windows 95 and NT4 get what a REG_DWORD text can hold, as their fixed
// tables always wrote windows above 65535 there (256960).
inline constexpr std::uint32_t kUnscaledSaveLimit = 2'147'483'647;

// The largest receive window a save writes for the platform, and the
// largest the measuring window proposes for it.
std::uint32_t LargestReceiveWindow(WindowsPlatform platform);

}  // namespace quorvane

#include "core/detail/restore_windows_macros.h"
