// Registry set-ups shared by the tests: a machine value changed for one test
// and put back after it, and a key locked so that it can only be read.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {

inline bool MachineKeyExists(const std::string& subKey)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The program's records of its saves, all gone, as on a machine where it never saved.
inline void RemoveSaveRecords()
{
    for (int slot = 1; slot <= 20; ++slot) {
        const std::string number = std::to_string(slot);
        const std::string key = "Software\\Quorvane\\Saved Changes\\" + std::string(number.size() < 2 ? "0" : "") + number;
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
    }
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Quorvane\\Saved Changes");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Quorvane");
}

// One value under HKEY_LOCAL_MACHINE that a test changes. At the end the
// value that was there before comes back, and keys made for it go again.
class MachineValue {
public:
    MachineValue(std::string subKey, std::string name) : subKey_(std::move(subKey)), name_(std::move(name))
    {
        for (std::size_t end = subKey_.find('\\');; end = subKey_.find('\\', end + 1)) {
            const std::string path = subKey_.substr(0, end);
            if (!MachineKeyExists(path)) madeKeys_.push_back(path);
            if (end == std::string::npos) break;
        }
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey_.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return;
        DWORD type = 0, size = 0;
        if (RegQueryValueExA(key, name_.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            std::vector<BYTE> data(size);
            if (RegQueryValueExA(key, name_.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
                before_ = Saved{type, data};
        }
        RegCloseKey(key);
    }
    MachineValue(const MachineValue&) = delete;
    MachineValue& operator=(const MachineValue&) = delete;
    ~MachineValue()
    {
        if (before_)
            Write(before_->type, before_->data.data(), static_cast<DWORD>(before_->data.size()));
        else
            Remove();
        for (auto it = madeKeys_.rbegin(); it != madeKeys_.rend(); ++it) RegDeleteKeyA(HKEY_LOCAL_MACHINE, it->c_str());
    }

    // nullptr removes the value; "" stores it with no data at all.
    void Set(const char* text, DWORD type = REG_SZ)
    {
        if (!text)
            Remove();
        else
            Write(type, reinterpret_cast<const BYTE*>(text), *text ? static_cast<DWORD>(std::strlen(text) + 1) : 0);
    }

private:
    struct Saved {
        DWORD type;
        std::vector<BYTE> data;
    };
    void Write(DWORD type, const BYTE* data, DWORD size)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, subKey_.c_str(), &key), ERROR_SUCCESS) << subKey_;
        EXPECT_EQ(RegSetValueExA(key, name_.c_str(), 0, type, data, size), ERROR_SUCCESS) << name_;
        RegCloseKey(key);
    }
    void Remove()
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
        RegDeleteValueA(key, name_.c_str());
        RegCloseKey(key);
    }

    std::string subKey_;
    std::string name_;
    std::optional<Saved> before_;
    std::vector<std::string> madeKeys_;  // outermost first
};

// Grants EVERYONE `access` on the key and nothing to anyone else.
inline bool AllowEveryone(HKEY key, REGSAM access)
{
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) return false;
    alignas(DWORD) BYTE aclBuffer[256];
    auto* acl = reinterpret_cast<ACL*>(aclBuffer);
    SECURITY_DESCRIPTOR descriptor;
    const bool done = InitializeAcl(acl, sizeof aclBuffer, ACL_REVISION) &&
                      AddAccessAllowedAce(acl, ACL_REVISION, access, everyone) &&
                      InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
                      SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
                      RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    FreeSid(everyone);
    return done;
}

// An existing machine key everyone may read but nobody may change, as a user
// who is not an administrator sees it, until this ends. The handle kept from
// before the lock can still undo it.
class ReadOnlyMachineKey {
public:
    explicit ReadOnlyMachineKey(const std::string& subKey)
    {
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, KEY_ALL_ACCESS, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        locked_ = AllowEveryone(key_, KEY_READ);
    }
    ReadOnlyMachineKey(const ReadOnlyMachineKey&) = delete;
    ReadOnlyMachineKey& operator=(const ReadOnlyMachineKey&) = delete;
    ~ReadOnlyMachineKey()
    {
        if (!key_) return;
        EXPECT_TRUE(AllowEveryone(key_, KEY_ALL_ACCESS));
        RegCloseKey(key_);
    }
    bool Locked() const { return locked_; }

private:
    HKEY key_ = nullptr;
    bool locked_ = false;
};

}  // namespace quorvane::test
