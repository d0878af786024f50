/*
 * Tests the registry helpers: text to DWORD, encoding typed data into the bytes written, writing
 * and deleting single values through a store, CarryOut's handling of deletes, and reading stored
 * bytes back as text, multi-strings or numbers. Store behaviour is checked on a memory store. The
 * recording store lists every call and can fail chosen calls with chosen codes, so call order and
 * error paths are asserted directly.
 */
#include "core/registry.h"
#include "tests/core/recording_store.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
constexpr auto HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;

TEST(DwordFromText, ReadsDecimalAndFallsBackToZero)
{
    // Text must be a decimal number, optionally signed, surrounded by spaces or with a fraction;
    // anything else, hex forms included, gives 0. Fractions round half to even: 2.5 gives 2, 3.5
    // gives 4, -2.5 gives -2, .5 gives 0, while 2.51 gives 3. A result outside the signed 32-bit
    // range also gives 0, so 2147483647.5, which rounds to 2147483648, fails like 2147483648
    // itself.
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"00000020", 20},     {"00000010", 10},       {"256960", 256960},         {"0", 0},
        {"-5", -5},           {"+7", 7},              {" 42 ", 42},               {"2.5", 2},
        {"3.5", 4},           {"2.51", 3},            {"-2.5", -2},               {"1.49", 1},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2147483648", 0},
        {"99999999999999999999", 0}, {"2147483647.5", 0}, {"", 0}, {"abc", 0}, {"12abc", 0},
        {"0x10", 0},          {"&H10", 0},            {".", 0},                   {"-", 0},
        {".5", 0},            {".51", 1},             {"7.", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(DwordFromText(c.text), c.expected) << '"' << c.text << '"';
}

TEST(EncodeRegistryData, GivesTheExactBytes)
{
    // For REG_SZ, text gets a NUL appended and numbers are written as decimal text. For REG_DWORD,
    // text goes through DwordFromText and is stored little-endian in four bytes: 256960 is
    // 0x0003EBC0 and becomes C0 EB 03 00, and a short -1 sign-extends to four FF bytes.
    const struct {
        RegistryValueType type;
        RegistryData data;
        Bytes expected;
    } cases[] = {
        {SZ, std::string("1500"), {0x31, 0x35, 0x30, 0x30, 0x00}},
        {SZ, std::string(""), {0x00}},
        {SZ, std::int16_t{1}, {0x31, 0x00}},
        {SZ, std::int16_t{-12}, {0x2D, 0x31, 0x32, 0x00}},
        {DW, std::string("00000020"), {0x14, 0x00, 0x00, 0x00}},
        {DW, std::string("256960"), {0xC0, 0xEB, 0x03, 0x00}},
        {DW, std::string(""), {0x00, 0x00, 0x00, 0x00}},
        {DW, std::string("not a number"), {0x00, 0x00, 0x00, 0x00}},
        {DW, std::int16_t{0}, {0x00, 0x00, 0x00, 0x00}},
        {DW, std::int16_t{-1}, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeRegistryData(c.type, c.data), c.expected);
}

TEST(WriteRegistryValue, CreatesMissingKeysAndStoresOnlyThatValue)
{
    MemoryRegistryStore store;
    const std::string key = "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0007";
    EXPECT_EQ(WriteRegistryValue(store, HKLM, key, "MaxMTU", SZ, std::string("1500")), 0);

    // Only the deepest key was named, so each parent along the path, such as Class, had to be made
    // as well.
    EXPECT_TRUE(store.KeyExists(HKLM, "System\\CurrentControlSet\\Services\\Class"));
    const auto values = store.Values(HKLM, key);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], (StoredValue{"MaxMTU", SZ, {0x31, 0x35, 0x30, 0x30, 0x00}}));
    EXPECT_EQ(store.OpenHandles(), 0u);
}

TEST(WriteRegistryValue, ReplacesDataAndTypeOfAnExistingValue)
{
    MemoryRegistryStore store;
    WriteRegistryValue(store, HKLM, "A", "V", SZ, std::string("261360"));
    // Lower-case key and value names reach the same value. The data (261360, little-endian F0 FC
    // 03 00) and the type are replaced, while the stored name keeps its first spelling.
    WriteRegistryValue(store, HKLM, "a", "v", DW, std::string("261360"));
    EXPECT_EQ(store.Value(HKLM, "A", "V"), (StoredValue{"V", DW, {0xF0, 0xFC, 0x03, 0x00}}));
    WriteRegistryValue(store, HKLM, "A", "V", SZ, std::string("1"));
    EXPECT_EQ(store.Value(HKLM, "A", "V"), (StoredValue{"V", SZ, {0x31, 0x00}}));
    EXPECT_EQ(store.Values(HKLM, "A").size(), 1u);
}

TEST(WriteRegistryValue, MakesCreateSetFlushCloseInOrder)
{
    test::RecordingStore store;
    WriteRegistryValue(store, HKLM, "K", "V", SZ, std::string("1"));
    EXPECT_EQ(store.Functions(), (std::vector<std::string>{"CreateKey", "SetValue", "FlushKey", "CloseKey"}));
    // CreateKey is made on the predefined HKEY_LOCAL_MACHINE handle value itself, not on a key
    // opened first.
    EXPECT_EQ(store.calls[0].handle, 0x80000002u);
}

TEST(WriteRegistryValue, ReportsTheFirstErrorAndStopsOnlyWithoutAKey)
{
    using Names = std::vector<std::string>;
    const struct {
        const char* failing;
        long error;
        Names calls;
    } cases[] = {
        {"CreateKey", 5, {"CreateKey"}},
        {"SetValue", 5, {"CreateKey", "SetValue", "FlushKey", "CloseKey"}},
        {"FlushKey", 1018, {"CreateKey", "SetValue", "FlushKey", "CloseKey"}},
    };
    // A failed CreateKey leaves no key, so no further call follows. A failed SetValue or FlushKey
    // still lets the key be flushed and closed, and the value returned is that of the first
    // failing call. No handle is ever left open.
    for (const auto& c : cases) {
        test::RecordingStore store;
        store.failWith = [&](const test::StoreCall& call) { return call.function == c.failing ? c.error : 0L; };
        EXPECT_EQ(WriteRegistryValue(store, HKLM, "K", "V", DW, std::string("3")), c.error) << c.failing;
        EXPECT_EQ(store.Functions(), c.calls) << c.failing;
        EXPECT_EQ(store.memory.OpenHandles(), 0u) << c.failing;
    }
}

TEST(WriteRegistryValue, AFailedCreateHandsNoNullKeyOn)
{
    test::RecordingStore store;
    store.failWith = [](const test::StoreCall& call) { return call.function == "CreateKey" ? 5L : 0L; };
    EXPECT_EQ(WriteRegistryValue(store, HKLM, "K", "V", SZ, std::string("1")), kErrorAccessDenied);
    // Any call after the failed CreateKey must not be made on a zero handle, and the key must not
    // exist afterwards.
    for (std::size_t i = 1; i < store.calls.size(); ++i)
        EXPECT_NE(store.calls[i].handle, 0u) << store.calls[i].function << " on no key";
    EXPECT_FALSE(store.memory.KeyExists(HKLM, "K"));
}

TEST(DeleteRegistryValue, OpensDeletesAndClosesWithoutFlush)
{
    test::RecordingStore store;
    WriteRegistryValue(store.memory, HKLM, "K", "V", SZ, std::string("1"));
    EXPECT_EQ(DeleteRegistryValue(store, HKLM, "K", "V"), 0);
    EXPECT_EQ(store.Functions(), (std::vector<std::string>{"OpenKey", "DeleteValue", "CloseKey"}));
    // The value is gone but its key stays, and unlike a write, no FlushKey is made.
    EXPECT_FALSE(store.memory.Value(HKLM, "K", "V"));
    EXPECT_TRUE(store.memory.KeyExists(HKLM, "K"));
}

TEST(CarryOut, DeleteOfAMissingValueOrKeyCountsAsDoneAndChangesNothing)
{
    MemoryRegistryStore store;
    WriteRegistryValue(store, HKLM, "K", "Other", SZ, std::string("1"));
    const auto before = store.Contents();
    for (const char* key : {"K", "Missing\\Key"}) {
        // DeleteRegistryValue reports file-not-found whether the value or its whole key is
        // missing. CarryOut counts both as done, without changing or creating anything.
        EXPECT_EQ(DeleteRegistryValue(store, HKLM, key, "V"), kErrorFileNotFound) << key;
        EXPECT_EQ(CarryOut(store, {RegistryOperationKind::DeleteValue, HKLM, key, "V"}), 0) << key;
    }
    EXPECT_EQ(store.Contents(), before);
    EXPECT_FALSE(store.KeyExists(HKLM, "Missing"));
}

TEST(CarryOut, DeleteThatIsRefusedIsAFailure)
{
    test::RecordingStore store;
    store.failWith = [](const test::StoreCall& call) { return call.function == "OpenKey" ? 5L : 0L; };
    // After the refused open, CarryOut opens the key again to see whether the value is still
    // there. That open is refused too, so the error stands.
    EXPECT_EQ(CarryOut(store, {RegistryOperationKind::DeleteValue, HKLM, "K", "V"}), kErrorAccessDenied);
    // No key was opened, so nothing is deleted from or closed on one.
    EXPECT_EQ(store.Functions(), (std::vector<std::string>{"OpenKey", "OpenKey"}));
}

TEST(CarryOut, RefusedDeleteFailsOnlyWhenTheValueIsStillThere)
{
    using Names = std::vector<std::string>;
    const Names plain{"OpenKey", "DeleteValue", "CloseKey"};
    const Names checked{"OpenKey", "DeleteValue", "CloseKey", "OpenKey", "QueryValue", "CloseKey"};
    const struct {
        const char* name;
        bool valueThere;
        Names failing;  // every call of these fails with `error`
        long error;
        long expected;
        Names calls;
    } cases[] = {
        {"deleted", true, {}, 0, 0, plain},
        {"already gone", false, {}, 0, 0, plain},
        {"refused, value gone", false, {"DeleteValue"}, 5, 0, checked},
        {"refused, value there", true, {"DeleteValue"}, 5, 5, checked},
        {"other error, value gone", false, {"DeleteValue"}, 1018, 0, checked},
        {"refused, cannot read it either", false, {"DeleteValue", "QueryValue"}, 5, 5, checked},
    };
    // After any failed DeleteValue, CarryOut reopens the key and queries the value, whatever the
    // error code. The failure stands only if the value is still there or cannot be read; otherwise
    // it returns 0. A delete that succeeds gets no second look.
    for (const auto& c : cases) {
        test::RecordingStore store;
        WriteRegistryValue(store.memory, HKLM, "K", "Other", SZ, std::string("1"));
        if (c.valueThere) WriteRegistryValue(store.memory, HKLM, "K", "V", SZ, std::string("1"));
        store.failWith = [&](const test::StoreCall& call) {
            return std::find(c.failing.begin(), c.failing.end(), call.function) != c.failing.end() ? c.error : 0L;
        };
        EXPECT_EQ(CarryOut(store, {RegistryOperationKind::DeleteValue, HKLM, "K", "V"}), c.expected) << c.name;
        EXPECT_EQ(store.Functions(), c.calls) << c.name;
        EXPECT_EQ(store.memory.OpenHandles(), 0u) << c.name;
        EXPECT_TRUE(store.memory.Value(HKLM, "K", "Other")) << c.name;
    }
}

TEST(RegistryBytes, ReadAsMultiStringTextAndNumber)
{
    const struct {
        Bytes data;
        std::vector<std::string> lines;
    } multi[] = {
        {{'a', 0, 'b', 'c', 0, 0}, {"a", "bc"}},
        {{'a', 0, 'b'}, {"a", "b"}},
        {{'a', 0, 0, 'b', 0, 0}, {"a"}},
        {{0}, {}},
        {{}, {}},
    };
    // Multi-strings split at each NUL and end at the first empty string or at the end of the data.
    // A missing final NUL is allowed, and anything after a double NUL is dropped.
    for (const auto& c : multi) EXPECT_EQ(MultiStringFromBytes(c.data), c.lines);
    // Text stops at the first NUL, or takes every byte when there is none.
    EXPECT_EQ(TextFromBytes({'L', 'A', 'N', 0, 'x'}), "LAN");
    EXPECT_EQ(TextFromBytes({'L', 'A', 'N'}), "LAN");
    // A number needs the DWORD type and exactly four bytes, read little-endian: 78 05 00 00 is
    // 0x0578, which is 1400. Three bytes, or a text type, give no value.
    EXPECT_EQ(DwordFromBytes({DW, {0x78, 0x05, 0, 0}}), 1400u);
    EXPECT_EQ(DwordFromBytes({DW, {0x78, 0x05, 0}}), std::nullopt);
    EXPECT_EQ(DwordFromBytes({SZ, {'1', 0, 0, 0}}), std::nullopt);
}

}  // namespace
}  // namespace quorvane
