/*
 * Tests that saves are recorded in the store before anything changes, so they can be undone after
 * the program starts again. Saves run through UndoHistory on a recording store whose failWith hook
 * can stop every call after a given count, as if the program ended mid-save or mid-undo. A fresh
 * UndoHistory over the underlying memory store then plays the next start, reading only the
 * records. Results are compared against the store's contents beside the records.
 */
#include "core/save_records.h"
#include "core/undo_history.h"
#include "tests/core/recording_store.h"
#include "tests/core/saves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace quorvane {
namespace {

using C = ConnectionType;
constexpr auto SZ = RegistryValueType::REG_SZ;
constexpr auto DW = RegistryValueType::REG_DWORD;
constexpr long kStopped = 21;  // what a call returns once the store has stopped

using Contents = std::map<std::string, std::vector<StoredValue>>;

// Some values there, some with another type than a save writes, beside values
// of others; the keys of Windows 98's Parameters and ICS not there at all.
void SomeValuesThere(RegistryStore& store)
{
    test::StoreValue(store, NetTransKeys[0], "MaxMTU", DW, {0x78, 0x05, 0, 0});
    test::StoreValue(store, NetTransKeys[0], "DriverDesc", SZ, {'T', 'C', 'P', 0});
    test::StoreValue(store, MstcpKey, "DefaultTTL", SZ, {'3', '2', 0});
    test::StoreValue(store, MstcpKey, "DefaultRcvWindow", static_cast<RegistryValueType>(3), {1, 0xFF});
    test::StoreValue(store, TcpipParametersKey, "DefaultTTL", DW, {128, 0, 0, 0});
    test::StoreValue(store, UserInternetSettingsKey, "MaxConnectionsPerServer", DW, {4, 0, 0, 0});
}

// A plan with each value's data as the bytes written, as a record keeps it.
std::vector<RegistryOperation> AsBytes(std::vector<RegistryOperation> plan)
{
    // Only SetValue operations are encoded, since deletes carry no data. A plan built with text
    // then compares equal to a recorded one.
    for (auto& operation : plan)
        if (operation.kind == RegistryOperationKind::SetValue)
            operation.data = EncodeRegistryData(operation.valueType, operation.data);
    return plan;
}

// A fixed time, so a record's when field can be compared exactly.
std::string Clock() { return "2026-12-13 10:17"; }

SaveResult SaveWindows98HighSpeed(RegistryStore& store, UndoHistory& history)
{
    return SaveExpress(store, WindowsPlatform::Windows98, C::Cable, &history);
}

SaveResult SaveWindowsDefault(RegistryStore& store, UndoHistory& history)
{
    AdvancedSettings settings;
    // Choosing the Windows-default MTU makes this advanced save the one that deletes values, as
    // the case list below names it.
    settings.SelectMtuChoice(MtuPreset::WindowsDefault);
    return SaveAdvanced(store, settings, WindowsPlatform::WindowsXP, &history);
}

// The two largest plans: the most writes (which make keys) and the most deletes.
const struct {
    const char* name;
    SaveResult (*save)(RegistryStore&, UndoHistory&);
} kLargestSaves[] = {
    {"Windows 98, High-Speed provider (20 writes)", SaveWindows98HighSpeed},
    {"Use Windows' Default (31 deletes)", SaveWindowsDefault},
};

// Whatever the call a save stops at, a new start of the program, reading only
// the records, gives back the registry exactly as it was: values, types, and
// the keys the save made. A save stopped before its record was complete wrote
// nothing, and there is nothing to undo.
TEST(SaveRecords, ASaveStoppedAtAnyCallIsUndoneAtTheNextStart)
{
    // A first run with no failures counts the calls a whole save makes. That count bounds the stop
    // points tried below.
    for (const auto& save : kLargestSaves) {
        std::size_t whole = 0;
        {
            test::RecordingStore store;
            SomeValuesThere(store.memory);
            UndoHistory history(store, Clock);
            ASSERT_TRUE(save.save(store, history).report.Succeeded()) << save.name;
            whole = store.calls.size();
        }
        int recorded = 0;
        for (std::size_t k = 0; k <= whole; ++k) {
            test::RecordingStore store;
            SomeValuesThere(store.memory);
            const Contents before = test::ContentsBesideRecords(store.memory);
            // Once store.calls holds more than k entries, every call returns kStopped, so the
            // first k calls succeed and the rest fail as if the program had ended. With k equal to
            // whole, the save finishes.
            store.failWith = [&store, k](const test::StoreCall&) { return store.calls.size() > k ? kStopped : 0L; };
            UndoHistory stopping(store, Clock);
            save.save(store, stopping);

            // The restart reads store.memory directly, past the failing hook, as a new run of the
            // program would.
            UndoHistory restarted(store.memory, Clock);
            // No undoable record means the save stopped before its record was complete. Then
            // nothing beside the records may differ from the start.
            if (!restarted.CanUndo()) {
                EXPECT_EQ(test::ContentsBesideRecords(store.memory), before) << save.name << ", stopped after " << k;
                continue;
            }
            ++recorded;
            EXPECT_TRUE(restarted.UndoLast().report.Succeeded()) << save.name << ", stopped after " << k;
            EXPECT_EQ(test::ContentsBesideRecords(store.memory), before) << save.name << ", stopped after " << k;
            EXPECT_FALSE(restarted.CanUndo());
        }
        // The two bounds place the stop points on both sides of the record being written: more
        // than 20 come after it, and some leave no record at all.
        EXPECT_GT(recorded, 20) << save.name << ": most stops come after the record";
        EXPECT_LT(recorded, static_cast<int>(whole)) << save.name << ": a stop before it leaves none";
    }
}

// The same for an undo cut short: the record says it was begun, and the
// next start carries it out again.
TEST(SaveRecords, AnUndoStoppedAtAnyCallIsCarriedOutAgainAtTheNextStart)
{
    std::size_t whole = 0;
    {
        test::RecordingStore store;
        SomeValuesThere(store.memory);
        UndoHistory history(store, Clock);
        SaveWindows98HighSpeed(store, history);
        // Only the undo's calls are counted, so k below indexes calls of the undo alone.
        store.calls.clear();
        ASSERT_TRUE(history.UndoLast().report.Succeeded());
        whole = store.calls.size();
    }
    // k stays below whole, so every run cuts the undo short by at least one call.
    for (std::size_t k = 0; k < whole; ++k) {
        test::RecordingStore store;
        SomeValuesThere(store.memory);
        const Contents before = test::ContentsBesideRecords(store.memory);
        UndoHistory history(store, Clock);
        SaveWindows98HighSpeed(store, history);
        store.calls.clear();
        store.failWith = [&store, k](const test::StoreCall&) { return store.calls.size() > k ? kStopped : 0L; };
        history.UndoLast();

        // Stopped only after its record was marked undone, it was done.
        UndoHistory restarted(store.memory, Clock);
        // If the record is still marked saved, a second undo must complete what the first began.
        // Either way, the contents must end as they started.
        if (restarted.CanUndo()) {
            EXPECT_TRUE(restarted.UndoLast().report.Succeeded()) << "stopped after " << k;
        }
        EXPECT_EQ(test::ContentsBesideRecords(store.memory), before) << "stopped after " << k;
        EXPECT_FALSE(restarted.CanUndo());
    }
}

TEST(SaveRecords, ASaveIsUndoneAfterARestartAndListedWithWhatItChanged)
{
    MemoryRegistryStore store;
    SomeValuesThere(store);
    const Contents before = test::ContentsBesideRecords(store);
    const auto plan = ExpressPlan(WindowsPlatform::Windows98, C::Cable);
    // The snapshot and the absent keys are taken before the save, to compare with what its record
    // holds.
    const RegistrySnapshot snapshot = TakeSnapshot(store, plan);
    const std::vector<KeyPlace> keysMade = AbsentKeys(store, plan);
    ASSERT_FALSE(keysMade.empty());
    {
        // The history ends before the restart, so the next one learns of the save only from its
        // record.
        UndoHistory history(store, Clock);
        ASSERT_TRUE(SaveWindows98HighSpeed(store, history).report.Succeeded());
    }
    UndoHistory restarted(store, Clock);
    const auto records = restarted.Records();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0].record);
    const SaveRecord& record = *records[0].record;
    EXPECT_EQ(record.when, "2026-12-13 10:17");
    EXPECT_EQ(record.windows, "Windows 98");
    EXPECT_EQ(record.choice, "Express: High-Speed provider");
    // Both plans are compared as bytes, since the record keeps encoded data rather than the text
    // the plan was built with.
    EXPECT_EQ(AsBytes(record.plan), AsBytes(plan));
    EXPECT_EQ(record.before, snapshot);
    EXPECT_EQ(record.keysMade, keysMade);
    EXPECT_EQ(record.state, RecordState::Saved);

    ASSERT_TRUE(restarted.CanUndo());
    EXPECT_TRUE(restarted.UndoLast().report.Succeeded());
    EXPECT_EQ(test::ContentsBesideRecords(store), before);
    // Histories built without a clock still read the records afresh. The undone record stays
    // listed but can no longer be undone.
    EXPECT_FALSE(UndoHistory(store).CanUndo());
    EXPECT_EQ(UndoHistory(store).Records()[0].record->state, RecordState::Undone) << "kept, marked undone";
    EXPECT_EQ(store.OpenHandles(), 0u);
}

TEST(SaveRecords, SavesAreUndoneInTurnAndBackToAChosenOneAcrossRestarts)
{
    MemoryRegistryStore store;
    SomeValuesThere(store);
    // states[i] holds the contents after i saves, with states[0] the start.
    std::vector<Contents> states = {test::ContentsBesideRecords(store)};
    const std::function<SaveResult(UndoHistory&)> saves[] = {
        [&](UndoHistory& history) { return SaveWindows98HighSpeed(store, history); },
        [&](UndoHistory& history) { return SaveExpress(store, WindowsPlatform::Windows98, C::DialIn, &history); },
        [&](UndoHistory& history) { return SaveWindowsDefault(store, history); },
    };
    for (const auto& save : saves) {
        UndoHistory history(store, Clock);
        ASSERT_TRUE(save(history).report.Succeeded());
        states.push_back(test::ContentsBesideRecords(store));
    }

    // Two undos in turn, each after a restart.
    UndoHistory(store).UndoLast();
    EXPECT_EQ(test::ContentsBesideRecords(store), states[2]);
    UndoHistory(store).UndoLast();
    EXPECT_EQ(test::ContentsBesideRecords(store), states[1]);

    // Saved again, then back to the first of the three: every save not yet
    // undone, newest first; the one undone before is passed over.
    {
        UndoHistory history(store, Clock);
        SaveWindowsDefault(store, history);
    }
    // Records are listed newest first, so the back is the first save. Undoing back to it must undo
    // the fourth and the first, pass over the two already undone, and end at states[0].
    UndoHistory restarted(store);
    const auto records = restarted.Records();
    ASSERT_EQ(records.size(), 4u);
    const std::uint32_t first = records.back().record->number;
    const SaveDecision preview = restarted.DecideUndoBackTo(first);
    // A plan undoing several saves holds each value once, with the state it should end in, rather
    // than one operation per save.
    for (const auto& operation : preview.plan)
        EXPECT_EQ(std::count(preview.plan.begin(), preview.plan.end(), operation), 1) << "each value once, as it ends";
    EXPECT_TRUE(restarted.UndoBackTo(first).report.Succeeded());
    EXPECT_EQ(test::ContentsBesideRecords(store), states[0]);
    EXPECT_FALSE(restarted.CanUndo());
    for (const auto& held : UndoHistory(store).Records()) EXPECT_EQ(held.record->state, RecordState::Undone);
}

// A good record of a save, to be spoilt.
SaveRecord GoodRecord()
{
    // The record comes from a real save of the largest express plan, so each spoilt copy differs
    // from a valid one in one place only.
    MemoryRegistryStore store;
    SomeValuesThere(store);
    UndoHistory history(store, Clock);
    SaveWindows98HighSpeed(store, history);
    return *history.Records()[0].record;
}

std::vector<std::uint8_t> Spoilt(const std::function<void(SaveRecord&)>& spoil)
{
    SaveRecord record = GoodRecord();
    record.number = 99;  // the newest, were it taken
    spoil(record);
    // Encoding after the spoil keeps the rest of the layout valid, so only the check under test
    // can refuse it.
    return EncodeRecord(record);
}

// Beside a good record, one that is refused as a whole: it is named with why,
// nothing is written from it, and the good one is still undone.
TEST(SaveRecords, BadRecordsAreRefusedWholeAndTheOthersStayUsable)
{
    // Most cases store their bytes with kRecordType, the type records are written with, so the
    // type check passes and later checks are reached.
    const auto binary = kRecordType;
    const std::vector<std::uint8_t> good = Spoilt([](SaveRecord&) {});
    auto withLength = [&](std::size_t at, std::uint32_t length) {
        auto bytes = good;
        // Writes the 32-bit length little-endian at the given offset.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
        return bytes;
    };
    // The first value's data length: after the magic, number, state, three
    // texts, the count, and the value's root, key, name, state and type.
    const SaveRecord sample = GoodRecord();
    // As this sum reads the layout: a 4-byte magic and number, a 1-byte state, each text as a
    // 2-byte length plus its bytes, and a 2-byte value count. Each value then has a 4-byte root,
    // key and name texts, a 1-byte state and a 4-byte type before its data length.
    const std::size_t firstDataLength = 4 + 4 + 1 + (2 + sample.when.size()) + (2 + sample.windows.size()) +
                                        (2 + sample.choice.size()) + 2 + 4 + (2 + sample.before[0].subKey.size()) +
                                        (2 + sample.before[0].valueName.size()) + 1 + 4;
    // 0xFFFFFFF0 is 4294967280, refused as absurd. 5000 is plausible but runs past the end of the
    // data, so it reads as cut short.
    const struct {
        const char* name;
        RegistryValueType type;
        std::vector<std::uint8_t> data;
        const char* problem;
    } cases[] = {
        {"cut short", binary, std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2), "is cut short"},
        {"empty", binary, {}, "is not a record Quorvane writes"},
        {"a text, not binary", SZ, good, "is not of the type Quorvane writes"},
        {"more than a record", binary,
         [&] {
             auto bytes = good;
             bytes.push_back(0);
             return bytes;
         }(),
         "holds more than a record does"},
        {"a value name outside the set", binary,
         Spoilt([](SaveRecord& record) { record.before[3].valueName = "AutoRun"; }),
         "names HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\NetTrans\\0003\\AutoRun, a value "
         "Quorvane never writes"},
        {"a key outside the set", binary,
         Spoilt([](SaveRecord& record) { record.before[0].subKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run"; }),
         "names HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\MaxMTU, a value Quorvane never "
         "writes"},
        {"a key to remove outside the set", binary,
         Spoilt([](SaveRecord& record) { record.keysMade.push_back({RegistryRoot::HKEY_LOCAL_MACHINE, "Software\\Classes"}); }),
         "names the key HKEY_LOCAL_MACHINE\\Software\\Classes, which Quorvane never makes"},
        {"a type Quorvane never writes", binary,
         Spoilt([](SaveRecord& record) { record.plan[0].valueType = static_cast<RegistryValueType>(7); }),
         "as a type Quorvane never writes"},
        {"an absurd data length", binary, withLength(firstDataLength, 0xFFFFFFF0u), "claims a value of 4294967280 bytes"},
        {"a data length past the end", binary, withLength(firstDataLength, 5000), "is cut short"},
        {"an absurd number of values", binary,
         [&] {
             auto bytes = good;
             const std::size_t count = 4 + 4 + 1 + (2 + sample.when.size()) + (2 + sample.windows.size()) +
                                       (2 + sample.choice.size());
             // Bytes 60 EA read little-endian give 0xEA60, which is 60000 values.
             bytes[count] = 0x60;
             bytes[count + 1] = 0xEA;
             return bytes;
         }(),
         "holds 60000 values"},
        {"an absurd size", binary, std::vector<std::uint8_t>(kLargestRecord + 1, 'Q'), "bytes long, larger than"},
        {"an impossible number", binary, Spoilt([](SaveRecord& record) { record.number = 0xFFFFFFFFu; }),
         "is numbered 4294967295"},
        {"an unknown state", binary, [&] {
             auto bytes = good;
             // Offset 8 is the state byte, after the 4-byte magic and the 4-byte number.
             bytes[8] = 7;
             return bytes;
         }(),
         "is in a state that is none of Quorvane's"},
    };
    // Each case saves once, filling slot 1 with a good record, then writes the spoilt bytes
    // straight into slot 2.
    for (const auto& c : cases) {
        MemoryRegistryStore store;
        SomeValuesThere(store);
        const Contents before = test::ContentsBesideRecords(store);
        {
            UndoHistory history(store, Clock);
            ASSERT_TRUE(SaveExpress(store, WindowsPlatform::Windows98, C::DialIn, &history).report.Succeeded());
        }
        test::StoreValue(store, {kRecordsRoot, RecordSlotKey(2)}, std::string(kRecordValueName), c.type, c.data);
        const Contents saved = store.Contents();

        UndoHistory restarted(store, Clock);
        const auto records = restarted.Records();
        ASSERT_EQ(records.size(), 2u) << c.name;
        EXPECT_TRUE(records[0].record) << c.name;
        // The refused entry is listed with its slot and a problem text but no record. Reading it
        // leaves the store untouched.
        ASSERT_FALSE(records[1].record) << c.name;
        EXPECT_EQ(records[1].slot, 2) << c.name;
        EXPECT_NE(records[1].problem.find(c.problem), std::string::npos) << c.name << ": " << records[1].problem;
        const std::string message = RefusedRecordMessage(records[1]);
        EXPECT_NE(message.find("HKEY_LOCAL_MACHINE\\Software\\Quorvane\\Saved Changes\\02"), std::string::npos)
            << message;
        EXPECT_EQ(store.Contents(), saved) << c.name << ": reading writes nothing";

        // Undo skips the refused record, takes back only the good save, and leaves the spoilt
        // bytes in slot 2 as they were.
        EXPECT_TRUE(restarted.UndoLast().report.Succeeded()) << c.name;
        EXPECT_EQ(test::ContentsBesideRecords(store), before) << c.name << ": only the good record is undone";
        EXPECT_FALSE(restarted.CanUndo()) << c.name;
        EXPECT_EQ(store.Value(kRecordsRoot, RecordSlotKey(2), std::string(kRecordValueName))->data, c.data) << c.name;
    }
}

// The newest 20 are kept: the 21st save takes the place of the oldest.
TEST(SaveRecords, The21stSaveDropsTheOldest)
{
    MemoryRegistryStore store;
    UndoHistory history(store, Clock);
    for (int i = 0; i < kKeptRecords + 1; ++i)
        SaveExpress(store, WindowsPlatform::Windows98, i % 2 ? C::Cable : C::DialIn, &history);
    const auto records = history.Records();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kKeptRecords));
    // With 20 kept, record 21 replaces record 1 in slot 1, so the oldest still held is number 2.
    EXPECT_EQ(records.front().record->number, 21u);
    EXPECT_EQ(records.front().slot, 1) << "in the oldest's place";
    EXPECT_EQ(records.back().record->number, 2u);
}

// A save whose record cannot be written writes nothing, and says why and where.
TEST(SaveRecords, ASaveThatCannotBeRecordedChangesNothing)
{
    // The first case refuses any call naming the record value, so nothing can be stored in slot
    // 01. In the second, an old MaxMTU of 17000 bytes would have to go into the record, past its
    // 16300-byte limit.
    const struct {
        const char* name;
        std::function<long(const test::StoreCall&)> failWith;
        RegistryBytes oldValue;
        const char* says;
    } cases[] = {
        {"refused", [](const test::StoreCall& call) { return call.argument == kRecordValueName ? kErrorAccessDenied : 0L; },
         {'1', '5', '0', '0', 0}, "HKEY_LOCAL_MACHINE\\Software\\Quorvane\\Saved Changes\\01"},
        {"too large to record", [](const test::StoreCall&) { return 0L; }, RegistryBytes(17000, 'x'),
         "more than the 16300 a record may hold"},
    };
    for (const auto& c : cases) {
        test::RecordingStore store;
        test::StoreValue(store.memory, NetTransKeys[4], "MaxMTU", SZ, c.oldValue);
        const Contents before = test::ContentsBesideRecords(store.memory);
        store.failWith = c.failWith;
        UndoHistory history(store, Clock);
        const SaveResult result = SaveWindows98HighSpeed(store, history);
        // NotRecorded means the save stopped before changing any value, and notRecorded carries
        // what the failure message is built from.
        ASSERT_EQ(result.outcome, SaveOutcome::NotRecorded) << c.name;
        EXPECT_EQ(test::ContentsBesideRecords(store.memory), before) << c.name;
        const std::string message = RecordFailureMessage(*result.notRecorded, "Access is denied.");
        EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_FALSE(history.CanUndo()) << c.name;
    }
}

}  // namespace
}  // namespace quorvane
