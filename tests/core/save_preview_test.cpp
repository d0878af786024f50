/*
 * Tests how a save is shown before it is made. Covered are single snapshot values as display text,
 * preview rows pairing each planned value's current text with its text after saving, the summary
 * sentence over those rows, the preview of an express save decision, and the per-platform list of
 * values. Plans come from ExpressPlan and current values from TakeSnapshot over a seeded memory
 * store, so rows follow plan order.
 */
#include "core/express_save.h"
#include "core/memory_registry_store.h"
#include "core/save_preview.h"
#include "tests/core/recording_store.h"

#include "tests/core/saves.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane {
namespace {

using Bytes = RegistryBytes;
using P = WindowsPlatform;
using C = ConnectionType;
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
constexpr auto HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;

TEST(DisplayValue, DecodesNumbersAndTextsAndShowsTheRestAsHex)
{
    // Type numbers are cast raw. Types 1 and 2 show as text up to the first NUL or the end, with
    // type 2 left unexpanded. Type 4 shows as an unsigned decimal only with exactly four bytes, so
    // FF FF FF FF is 4294967295. Anything else is shown as lower-case hex bytes, after hex: for
    // type 3 and after hex(n): for the others, including a type-4 value of the wrong length.
    const struct {
        ValueState state;
        unsigned type;
        Bytes data;
        const char* shown;
    } cases[] = {
        {ValueState::Absent, 0, {}, "(not set)"},
        {ValueState::Unreadable, 0, {}, "(cannot be read)"},
        {ValueState::Present, 1, {'1', '5', '0', '0', 0}, "1500"},
        {ValueState::Present, 1, {0}, ""},
        {ValueState::Present, 1, {'6', '4'}, "64"},
        {ValueState::Present, 2, {'%', 'a', '%', 0}, "%a%"},
        {ValueState::Present, 4, {0xC0, 0xEB, 0x03, 0x00}, "256960"},
        {ValueState::Present, 4, {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},
        {ValueState::Present, 4, {1, 2}, "hex(4):01,02"},
        {ValueState::Present, 3, {0x0A, 0xFF}, "hex:0a,ff"},
        {ValueState::Present, 7, {'a', 0, 0}, "hex(7):61,00,00"},
    };
    for (const auto& c : cases) {
        const SnapshotValue value{HKLM, "K", "N", c.state, static_cast<RegistryValueType>(c.type), c.data};
        EXPECT_EQ(DisplayValue(value), c.shown);
    }
}

TEST(PreviewRows, ShowNowAndAfterSaveInPlanOrderAndMarkWhatChanges)
{
    MemoryRegistryStore store;
    // Only four of the plan's values are seeded; every other value is absent and shows as (not
    // set).
    test::StoreValue(store, NetTransKeys[0], "MaxMTU", SZ, {'1', '5', '0', '0', 0});
    test::StoreValue(store, MstcpKey, "DefaultRcvWindow", SZ, {'8', '7', '6', '0', 0});
    test::StoreValue(store, MstcpKey, "DefaultTTL", DW, {64, 0, 0, 0});
    test::StoreValue(store, MstcpParametersKey, "MaxDupAcks", DW, {3, 0, 0, 0});
    const auto plan = ExpressPlan(P::Windows98, C::Cable);
    const auto rows = PreviewRows(TakeSnapshot(store, plan), plan);

    // A change of type counts as a change even when the number stays the same, as row 11 shows.
    // Both sides then get (text) or (number) so the difference can be seen. Rows whose type stays
    // the same, like row 16, show bare values.
    ASSERT_EQ(rows.size(), 20u);
    const std::string mstcp = "HKLM\\System\\CurrentControlSet\\Services\\VxD\\MSTCP";
    const struct {
        std::size_t row;
        PreviewRow expected;
    } cases[] = {
        {0, {"HKLM\\System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000", "MaxMTU", "1500", "1500", false}},
        {1, {"HKLM\\System\\CurrentControlSet\\Services\\Class\\NetTrans\\0001", "MaxMTU", "(not set)", "1500", true}},
        {10, {mstcp, "DefaultRcvWindow", "8760 (text)", "256960 (number)", true}},
        {11, {mstcp, "DefaultTTL", "64 (number)", "64 (text)", true}},
        {16, {"HKLM\\System\\CurrentControlSet\\Services\\VxD\\MSTCP\\Parameters", "MaxDupAcks", "3", "3", false}},
        {17, {"HKLM\\System\\CurrentControlSet\\Services\\ICSharing\\Settings\\General", "internetMTU", "(not set)",
              "1492", true}},
        {18, {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", "MaxConnectionsPer1_0Server",
              "(not set)", "20", true}},
    };
    for (const auto& c : cases) EXPECT_EQ(rows[c.row], c.expected) << c.row;
    // Rows 0 and 16 are the unchanged ones, which leaves 18 of 20 counted as changes.
    EXPECT_EQ(PreviewSummary(rows),
              "Saving with your current choices would change 18 of these 20 values (marked Yes), in the order "
              "listed. Nothing has been written yet.");
}

TEST(PreviewRows, ADeleteShowsRemovedAndChangesOnlyWhatIsThere)
{
    MemoryRegistryStore store;
    test::StoreValue(store, TcpipParametersKey, "DefaultTTL", DW, {128, 0, 0, 0});
    const auto plan = ExpressPlan(P::WindowsNT4, C::Restore);
    const auto rows = PreviewRows(TakeSnapshot(store, plan), plan);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[1].name, "DefaultTTL");
    // Deleting a present value shows (removed) and is a change. Deleting an absent value changes
    // nothing, so exactly one row changes here.
    EXPECT_EQ(rows[1].now, "128");
    EXPECT_EQ(rows[1].afterSave, "(removed)");
    EXPECT_TRUE(rows[1].changes);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const PreviewRow& row) { return row.changes; }), 1);
    EXPECT_EQ(rows[0].now, "(not set)");

    MemoryRegistryStore empty;
    // With nothing stored, every delete is already done, and the summary switches to its
    // none-changed wording.
    EXPECT_EQ(PreviewSummary(PreviewRows(TakeSnapshot(empty, plan), plan)),
              "Saving with your current choices would change none of these 7 values: they already are as the save "
              "would leave them. Nothing has been written.");
}

TEST(ExpressPreview, SaysWhatTheSaveWouldSayOrGivesItsPlan)
{
    const struct {
        VersionChoice version;
        std::optional<ConnectionType> connection;
        const char* text;
        const char* title;
    } cases[] = {
        {NoVersionChosen{}, C::Cable, "You must choose your Windows platform before saving settings.",
         "Note:"},
        {UnlistedVersion{"Windows 7"}, C::Cable,
         "Saving would change nothing: \"Windows 7\" is not one of the versions of Windows in the list.",
         "Preview Changes"},
        {P::Windows98, std::nullopt, "Saving would change nothing until you choose your Internet Connection Type.",
         "Preview Changes"},
    };
    // A decision that refuses, or cannot yet save, gives an empty plan with the message the save
    // itself would show. The Note: title appears only when no platform was chosen. A decision that
    // would save carries the express plan and no text.
    for (const auto& c : cases) {
        const SavePreview preview = PreviewOf(DecideExpressSave(c.version, c.connection));
        EXPECT_TRUE(preview.plan.empty()) << c.version;
        EXPECT_EQ(preview.text, c.text);
        EXPECT_EQ(preview.title, c.title);
    }
    const SavePreview planned = PreviewOf(DecideExpressSave(P::WindowsMe, C::DialIn));
    EXPECT_EQ(planned.plan, ExpressPlan(P::WindowsMe, C::DialIn));
    EXPECT_TRUE(planned.text.empty());
}

TEST(PlatformValues, HoldEveryValueAnExpressSaveOfThePlatformTouches)
{
    MemoryRegistryStore store;
    // An empty store is enough, because only which values are listed matters. Each operation of
    // every connection type's plan must match one listed value under SameValue.
    for (const auto platform : kPlatforms) {
        const RegistrySnapshot listed = TakeSnapshot(store, PlatformValues(platform));
        for (const auto connection : {C::Cable, C::Dedicated, C::DialIn, C::Restore})
            for (const auto& operation : ExpressPlan(platform, connection))
                EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                                        [&](const SnapshotValue& value) { return SameValue(value, operation); }))
                    << PlatformText(platform) << ' ' << operation.valueName;
    }
    EXPECT_EQ(CurrentValuesSummary("Windows 98", 21), "Every value a save for Windows 98 may change, as it is now (21 values).");
}

}  // namespace
}  // namespace quorvane
