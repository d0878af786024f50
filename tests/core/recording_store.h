// A store that logs every call and fails the calls a test picks.
#pragma once

#include "core/memory_registry_store.h"
#include "core/platforms.h"

#include <functional>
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

struct StoreCall {
    std::string function;  // "CreateKey", "SetValue", ...
    RegistryHandle handle;  // root or key handed in
    std::string argument;   // sub-key or value name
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
        return Pass({"CreateKey", root, subKey}, [&] { return memory.CreateKey(root, subKey, key); });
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
        return Pass({"OpenKey", root, subKey}, [&] { return memory.OpenKey(root, subKey, key); });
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

    std::vector<std::string> Functions() const
    {
        std::vector<std::string> names;
        for (const auto& call : calls) names.push_back(call.function);
        return names;
    }

private:
    template <typename Call>
    long Pass(StoreCall call, Call&& forward)
    {
        calls.push_back(call);
        if (const long error = failWith(call)) return error;
        return forward();
    }
};

}  // namespace quorvane::test
