/*
 * Tests how the values a plan touches are captured from a store and turned back into operations
 * that restore them. TakeSnapshot runs against a memory store, or a recording store that can
 * refuse chosen calls, and its entries are compared whole. RestorePlan is checked as a list and
 * also by carrying its operations out.
 */
#include "core/registry_snapshot.h"
#include "tests/core/recording_store.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Bytes = RegistryBytes;
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
constexpr auto HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr auto Set = RegistryOperationKind::SetValue;
constexpr auto Delete = RegistryOperationKind::DeleteValue;
const std::string kKey = "System\\CurrentControlSet\\Services\\VxD\\MSTCP";

// Seeds one value through the store's own calls, making the key if it is missing. It does no flush
// and ignores every result, so it only sets up a test's starting state.
void Store(RegistryStore& store, const std::string& subKey, const std::string& name, RegistryValueType type,
           Bytes data)
{
    RegistryHandle key = 0;
    store.CreateKey(RootHandle(HKLM), subKey, key);
    store.SetValue(key, name, type, data);
    store.CloseKey(key);
}

TEST(TakeSnapshot, ReadsEachValueThePlanTouchesOnceInPlanOrder)
{
    MemoryRegistryStore store;
    Store(store, kKey, "DefaultTTL", DW, {128, 0, 0, 0});
    // This type number has no named constant. The snapshot must keep it and the raw bytes
    // unchanged, without rejecting or converting them.
    Store(store, kKey, "Odd", static_cast<RegistryValueType>(3), {1, 2, 3});
    // The last operation names DefaultTTL again with other letter case in both key and value name.
    // The snapshot keeps only the first entry, so matching ignores case. The missing key and the
    // missing DefaultMSS both come out Absent.
    const std::vector<RegistryOperation> plan = {
        {Set, HKLM, kKey, "DefaultTTL", SZ, std::string("64")},
        {Delete, HKLM, kKey, "DefaultMSS"},
        {Set, HKLM, "Software\\Missing", "MaxMTU", SZ, std::string("1500")},
        {Set, HKLM, kKey, "Odd", SZ, std::string("1")},
        {Delete, HKLM, "SYSTEM\\CurrentControlSet\\Services\\VxD\\mstcp", "DEFAULTttl"},
    };
    const RegistrySnapshot expected = {
        {HKLM, kKey, "DefaultTTL", ValueState::Present, DW, {128, 0, 0, 0}},
        {HKLM, kKey, "DefaultMSS", ValueState::Absent, {}, {}},
        {HKLM, "Software\\Missing", "MaxMTU", ValueState::Absent, {}, {}},
        {HKLM, kKey, "Odd", ValueState::Present, static_cast<RegistryValueType>(3), {1, 2, 3}},
    };
    EXPECT_EQ(TakeSnapshot(store, plan), expected);
    EXPECT_EQ(store.OpenHandles(), 0u);
    EXPECT_FALSE(store.KeyExists(HKLM, "Software\\Missing")) << "reading creates nothing";
}

TEST(TakeSnapshot, ARefusedReadIsUnreadableNotAbsent)
{
    const struct {
        const char* refused;
        long error;
        ValueState expected;
    } cases[] = {
        {"OpenKey", kErrorAccessDenied, ValueState::Unreadable},
        {"QueryValue", kErrorAccessDenied, ValueState::Unreadable},
        {"OpenKey", kErrorFileNotFound, ValueState::Absent},
        {"QueryValue", kErrorFileNotFound, ValueState::Absent},
    };
    for (const auto& c : cases) {
        test::RecordingStore store;
        Store(store.memory, kKey, "DefaultTTL", SZ, {'6', '4', 0});
        // Only the named call fails, with the case's error. Access refusal at either step marks
        // the value Unreadable, while file-not-found still means Absent. In both cases no bytes
        // are kept.
        store.failWith = [&](const test::StoreCall& call) { return call.function == c.refused ? c.error : 0L; };
        const auto snapshot = TakeSnapshot(store, {{Set, HKLM, kKey, "DefaultTTL", SZ, std::string("32")}});
        ASSERT_EQ(snapshot.size(), 1u);
        EXPECT_EQ(snapshot[0].state, c.expected) << c.refused << ' ' << c.error;
        EXPECT_TRUE(snapshot[0].data.empty());
        EXPECT_EQ(store.memory.OpenHandles(), 0u);
    }
}

TEST(RestorePlan, PutsBackTheBytesDeletesWhatWasAbsentAndLeavesTheUnknown)
{
    // Present entries become SetValue with their saved type and bytes, and Absent ones become
    // DeleteValue. The Unreadable SackOpts yields no operation, since its earlier state is
    // unknown.
    const RegistrySnapshot snapshot = {
        {HKLM, kKey, "DefaultTTL", ValueState::Present, DW, {128, 0, 0, 0}},
        {HKLM, kKey, "DefaultMSS", ValueState::Absent, {}, {}},
        {HKLM, kKey, "SackOpts", ValueState::Unreadable, {}, {}},
        {HKLM, kKey, "Bare", ValueState::Present, SZ, {'7'}},
    };
    const std::vector<RegistryOperation> expected = {
        {Set, HKLM, kKey, "DefaultTTL", DW, Bytes{128, 0, 0, 0}},
        {Delete, HKLM, kKey, "DefaultMSS"},
        {Set, HKLM, kKey, "Bare", SZ, Bytes{'7'}},
    };
    EXPECT_EQ(RestorePlan(snapshot), expected);

    MemoryRegistryStore store;
    // Bare holds '7' with no terminating NUL. Writing it back must keep exactly that one byte, so
    // restoring writes raw bytes rather than encoding text.
    for (const auto& operation : RestorePlan(snapshot)) CarryOut(store, operation);
    EXPECT_EQ(store.Value(HKLM, kKey, "Bare"), (StoredValue{"Bare", SZ, {'7'}})) << "no NUL is added";
}

}  // namespace
}  // namespace quorvane
