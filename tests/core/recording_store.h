// A store that logs every call and fails the calls a test picks.
#pragma once

#include "core/memory_registry_store.h"
#include "core/platforms.h"
#include "core/save_records.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorvane::test {

// Puts one value in place as a user or another program left it, of any type.
inline void StoreValue(RegistryStore& store, const RegistryKey& place, const std::string& name,
                       RegistryValueType type, RegistryBytes data)
{
    RegistryHandle key = 0;
    store.CreateKey(RootHandle(place.root), std::string(place.subKey), key);
    store.SetValue(key, name, type, data);
    store.CloseKey(key);
}

// Every key with its values, but for the program's own records of its saves
// (and HKEY_LOCAL_MACHINE\Software, made empty above them).
inline std::map<std::string, std::vector<StoredValue>> ContentsBesideRecords(const MemoryRegistryStore& store)
{
    auto contents = store.Contents();
    std::erase_if(contents, [](const auto& key) {
        return (key.first == "hkey_local_machine\\software" && key.second.empty()) ||
               key.first.starts_with("hkey_local_machine\\software\\quorvane");
    });
    return contents;
}

struct StoreCall {
    std::string function;  // "CreateKey", "SetValue", ...
    RegistryHandle handle;  // root or key handed in
    std::string argument;   // sub-key or value name
    bool record = false;    // about the program's own records of its saves
};

class RecordingStore final : public RegistryStore {
public:
    // Returns the error code to fail a call with, or 0 to let it through.
    std::function<long(const StoreCall&)> failWith = [](const StoreCall&) { return 0L; };
    std::vector<StoreCall> calls;
    MemoryRegistryStore memory;

    long CreateKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key) override
    {
        key = 0;
        return Opened(key, Pass({"CreateKey", root, subKey, IsRecordKey(subKey)},
                                [&] { return memory.CreateKey(root, subKey, key); }));
    }
    long SetValue(RegistryHandle key, const std::string& name, RegistryValueType type,
                  const std::vector<std::uint8_t>& data) override
    {
        return Pass({"SetValue", key, name}, [&] { return memory.SetValue(key, name, type, data); });
    }
    long FlushKey(RegistryHandle key) override
    {
        return Pass({"FlushKey", key, {}}, [&] { return memory.FlushKey(key); });
    }
    long CloseKey(RegistryHandle key) override
    {
        return Pass({"CloseKey", key, {}}, [&] { return memory.CloseKey(key); });
    }
    long OpenKey(RegistryHandle root, const std::string& subKey, RegistryHandle& key) override
    {
        key = 0;
        return Opened(key, Pass({"OpenKey", root, subKey, IsRecordKey(subKey)},
                                [&] { return memory.OpenKey(root, subKey, key); }));
    }
    long DeleteValue(RegistryHandle key, const std::string& name) override
    {
        return Pass({"DeleteValue", key, name}, [&] { return memory.DeleteValue(key, name); });
    }
    long QueryValue(RegistryHandle key, const std::string& name, RegistryValueType& type,
                    std::vector<std::uint8_t>& data) override
    {
        type = RegistryValueType{};
        data.clear();
        return Pass({"QueryValue", key, name}, [&] { return memory.QueryValue(key, name, type, data); });
    }

    long IsKeyEmpty(RegistryHandle key, bool& empty) override
    {
        empty = false;
        return Pass({"IsKeyEmpty", key, {}}, [&] { return memory.IsKeyEmpty(key, empty); });
    }
    long DeleteKey(RegistryHandle root, const std::string& subKey) override
    {
        return Pass({"DeleteKey", root, subKey}, [&] { return memory.DeleteKey(root, subKey); });
    }
    long SubKeyName(RegistryHandle key, std::uint32_t index, std::string& name) override
    {
        name.clear();
        return Pass({"SubKeyName", key, std::to_string(index)}, [&] { return memory.SubKeyName(key, index, name); });
    }

    // The calls of the saves themselves, without those of their records.
    std::vector<StoreCall> CallsBesideRecords() const
    {
        std::vector<StoreCall> beside;
        for (const auto& call : calls)
            if (!call.record) beside.push_back(call);
        return beside;
    }

    std::vector<std::string> Functions() const
    {
        std::vector<std::string> names;
        for (const auto& call : calls) names.push_back(call.function);
        return names;
    }

private:
    static bool IsRecordKey(const std::string& subKey) { return subKey.starts_with(kProgramKey); }
    long Opened(RegistryHandle key, long result)
    {
        if (result == kErrorSuccess && calls.back().record) recordKeys_.push_back(key);
        return result;
    }
    template <typename Call>
    long Pass(StoreCall call, Call&& forward)
    {
        if (std::find(recordKeys_.begin(), recordKeys_.end(), call.handle) != recordKeys_.end()) call.record = true;
        calls.push_back(call);
        if (const long error = failWith(call)) return error;
        return forward();
    }

    std::vector<RegistryHandle> recordKeys_;  // handles are not used again, so none is forgotten
};

}  // namespace quorvane::test
