#include "core/platforms.h"

namespace quorvane {

std::optional<WindowsPlatform> PlatformFromText(std::string_view text)
{
    for (std::size_t i = 0; i < kPlatformTexts.size(); ++i)
        if (kPlatformTexts[i] == text) return kPlatforms[i];
    return std::nullopt;
}

std::string_view PlatformText(WindowsPlatform platform) { return kPlatformTexts[static_cast<std::size_t>(platform)]; }

bool SavesTurnOnWindowScaling(WindowsPlatform platform)
{
    return platform != WindowsPlatform::Windows95 && platform != WindowsPlatform::WindowsNT4;
}

std::vector<ProfileValue> PlatformProfile(WindowsPlatform platform)
{
    std::vector<ProfileValue> values;
    auto add = [&values](const RegistryKey& key, std::initializer_list<std::string_view> names) {
        for (auto name : names) values.push_back({key, name});
    };

    switch (platform) {
    case WindowsPlatform::Windows95:
    case WindowsPlatform::Windows98:
    case WindowsPlatform::WindowsMe: {
        const bool nineEight = platform != WindowsPlatform::Windows95;
        for (const auto& key : NetTransKeys) add(key, {"MaxMTU"});
        add(MstcpKey, {"DefaultRcvWindow", "DefaultTTL", "PMTUDiscovery", "PMTUBlackHoleDetect", "DefaultMSS"});
        if (nineEight) {
            add(MstcpKey, {"Tcp1323Opts", "SackOpts"});
            add(MstcpParametersKey, {"MaxDupAcks"});
            add(IcsGeneralKey, {"internetMTU"});
        }
        add(UserInternetSettingsKey, {"MaxConnectionsPer1_0Server", "MaxConnectionsPerServer"});
        break;
    }
    case WindowsPlatform::WindowsNT4:
        add(TcpipParametersKey, {"TcpWindowSize", "DefaultTTL", "EnablePMTUDiscovery", "EnablePMTUBHDetect",
                                 "DefaultMSS"});
        add(UserInternetSettingsKey, {"MaxConnectionsPer1_0Server", "MaxConnectionsPerServer"});
        break;
    case WindowsPlatform::Windows2000:
    case WindowsPlatform::WindowsXP:
        add(TcpipParametersKey, {"GlobalMaxTcpWindowSize", "TcpWindowSize", "Tcp1323Opts", "DefaultTTL",
                                 "EnablePMTUDiscovery", "EnablePMTUBHDetect", "SackOpts", "DefaultMSS"});
        add(DefaultUserInternetSettingsKey, {"MaxConnectionsPerServer", "MaxConnectionsPer1_0Server"});
        add(UserInternetSettingsKey, {"MaxConnectionsPerServer", "MaxConnectionsPer1_0Server"});
        break;
    }
    return values;
}

}  // namespace quorvane
