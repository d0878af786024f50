/*
 * Keeps each save's record in its own numbered slot key below kRecordsKey as one binary value, and
 * reads the slots back. EncodeRecord lays out a header, the values as they were, the plan as
 * indexes into those values, and the keys the save made. DecodeRecord checks that layout through a
 * RecordReader that keeps its first problem, and it refuses anything naming values or keys outside
 * the catalogue. ForEachRecord walks the slots for ReadRecords and ReadRecordNumbers, and
 * PlaceForNewRecord picks the slot and number that WriteRecord uses.
 */
#include "core/save_records.h"

#include "core/platforms.h"
#include "core/value_catalogue.h"
#include "core/reg_file.h"

#include <algorithm>

namespace quorvane {

namespace {

// Four bytes at the start of every record; a value that does not start with them is refused.
constexpr char kMagic[4] = {'Q', 'V', 'R', '1'};
// Any text longer than this that is read refuses the record.
constexpr std::size_t kLongestText = 255;  // a key name's longest, and more than any label needs
// Caps on the keys and values a record may list. Only DecodeRecord checks them, and it allows
// twice kMostValues changes.
constexpr std::size_t kMostKeys = 64;
constexpr std::size_t kMostValues = 64;  // the saves know 31

// Little-endian numbers, texts with a 16-bit length, data with a 32-bit one.
class RecordWriter {
public:
    // Appends the low `bytes` bytes of value, lowest first: 0x0102 with 2 bytes appends 02, then
    // 01. Higher bytes are dropped.
    void Number(std::uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Text(const std::string& text)
    {
        // The length goes first so that the reader knows where the text ends.
        Number(static_cast<std::uint32_t>(text.size()), 2);
        out.insert(out.end(), text.begin(), text.end());
    }
    void Data(const std::vector<std::uint8_t>& data)
    {
        Number(static_cast<std::uint32_t>(data.size()), 4);
        out.insert(out.end(), data.begin(), data.end());
    }
    std::vector<std::uint8_t> out;
};

// Stops at the first thing wrong and keeps why; every read after that gives nothing.
class RecordReader {
public:
    explicit RecordReader(const std::vector<std::uint8_t>& data) : data_(data) {}

    // Gives 0 once the reader has failed or too few bytes remain, so callers read on and check
    // Failed once at the end.
    std::uint32_t Number(int bytes)
    {
        if (!Has(static_cast<std::size_t>(bytes))) return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(data_[at_++]) << (8 * i);
        return value;
    }
    std::string Text()
    {
        const std::size_t size = Number(2);
        // The oversized length is noted first, then Has refuses the read, so nothing past it is
        // taken and this problem is the one kept.
        if (size > kLongestText) Fail("holds a name of " + std::to_string(size) + " characters");
        if (!Has(size)) return {};
        std::string text(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                         data_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return text;
    }
    std::vector<std::uint8_t> Data()
    {
        const std::size_t size = Number(4);
        // Checked before Has, so an absurd length gives this problem rather than "is cut short".
        if (size > kLargestRecord) Fail("claims a value of " + std::to_string(size) + " bytes");
        if (!Has(size)) return {};
        std::vector<std::uint8_t> data(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                                       data_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return data;
    }
    void Fail(std::string problem)
    {
        // Only the first problem is kept, so the message names the earliest thing wrong in the
        // bytes.
        if (problem_.empty()) problem_ = std::move(problem);
    }
    bool Failed() const { return !problem_.empty(); }
    bool AtEnd() const { return at_ == data_.size(); }
    const std::string& Problem() const { return problem_; }

private:
    bool Has(std::size_t size)
    {
        if (Failed()) return false;
        // Compared as the bytes remaining, so at_ plus size is never computed and cannot wrap.
        if (size <= data_.size() - at_) return true;
        Fail("is cut short");
        return false;
    }

    const std::vector<std::uint8_t>& data_;
    std::size_t at_ = 0;
    std::string problem_;
};

std::optional<RegistryRoot> RootOf(std::uint32_t number)
{
    // Only these three roots are accepted; any other number gives nullopt.
    for (const auto root : {RegistryRoot::HKEY_CURRENT_USER, RegistryRoot::HKEY_LOCAL_MACHINE, RegistryRoot::HKEY_USERS})
        if (static_cast<std::uint32_t>(root) == number) return root;
    return std::nullopt;
}

std::string PlaceName(RegistryRoot root, const std::string& subKey, const std::string* valueName = nullptr)
{
    std::string text = std::string(RootName(root)) + '\\' + subKey;
    if (valueName) text += '\\' + *valueName;
    return text;
}

// Of the values read so far: which a change of the record names.
using ValuesChanged = std::vector<bool>;

// Reads one value of the before list and appends it to record.before. It returns false on the
// first thing wrong, with the problem kept in the reader.
bool ReadValue(RecordReader& reader, SaveRecord& record, ValuesChanged& changed)
{
    const auto root = RootOf(reader.Number(4));
    SnapshotValue value;
    value.subKey = reader.Text();
    value.valueName = reader.Text();
    const std::uint32_t state = reader.Number(1);
    value.type = static_cast<RegistryValueType>(reader.Number(4));
    value.data = reader.Data();
    // Every field is read before any is checked, so a short read shows up once, here.
    if (reader.Failed()) return false;
    if (!root) {
        reader.Fail("names a root key that is none of the registry's");
        return false;
    }
    value.root = *root;
    // A value outside the catalogue refuses the whole record.
    if (!IsCatalogueValue(value.root, value.subKey, value.valueName)) {
        reader.Fail("names " + PlaceName(value.root, value.subKey, &value.valueName) +
                    ", a value Quorvane never writes");
        return false;
    }
    // A value listed twice refuses the record, so each before entry names a different value.
    const bool twice = std::any_of(record.before.begin(), record.before.end(), [&](const SnapshotValue& other) {
        return other.root == value.root && SameRegistryName(other.subKey, value.subKey) &&
               SameRegistryName(other.valueName, value.valueName);
    });
    if (twice) {
        reader.Fail("names " + PlaceName(value.root, value.subKey, &value.valueName) + " twice");
        return false;
    }
    // Pushed here so that changed keeps one entry per value read, indexed like record.before.
    changed.push_back(false);
    switch (state) {
    case static_cast<std::uint32_t>(ValueState::Absent): value.state = ValueState::Absent; break;
    case static_cast<std::uint32_t>(ValueState::Present): value.state = ValueState::Present; break;
    case static_cast<std::uint32_t>(ValueState::Unreadable): value.state = ValueState::Unreadable; break;
    default: reader.Fail("gives a value a state that is none of Absent, Present or Unreadable"); return false;
    }
    if (value.state == ValueState::Unreadable) {
        // For an unreadable value, the type field carries the read error that EncodeRecord wrote
        // there.
        value.readError = static_cast<long>(value.type);
        value.type = RegistryValueType{};
    }
    // Only a present value may carry a type or bytes.
    if (value.state != ValueState::Present && (value.type != RegistryValueType{} || !value.data.empty())) {
        reader.Fail("holds data for a value that was not there");
        return false;
    }
    record.before.push_back(std::move(value));
    return true;
}

// Reads one change: an index into record.before, a kind of 1 (write) or 2 (delete), a type and
// bytes. It rebuilds the operation from the place of the indexed value and marks that value as
// changed.
bool ReadOperation(RecordReader& reader, SaveRecord& record, ValuesChanged& changed)
{
    const std::uint32_t index = reader.Number(2);
    const std::uint32_t kind = reader.Number(1);
    const auto type = static_cast<RegistryValueType>(reader.Number(4));
    RegistryBytes data = reader.Data();
    if (reader.Failed()) return false;
    // All the values are read before any change, so the index is checked against the complete
    // list.
    if (index >= record.before.size()) {
        reader.Fail("names a change of a value it does not hold");
        return false;
    }
    const SnapshotValue& value = record.before[index];
    changed[index] = true;
    // Starts as a delete that names the value's place; a write then fills in kind, type and data.
    RegistryOperation operation{RegistryOperationKind::DeleteValue, value.root, value.subKey, value.valueName};
    if (kind == 1) {
        // A write may only be text or a DWORD.
        if (type != RegistryValueType::REG_SZ && type != RegistryValueType::REG_DWORD) {
            reader.Fail("would write " + PlaceName(value.root, value.subKey, &value.valueName) +
                        " as a type Quorvane never writes");
            return false;
        }
        operation.kind = RegistryOperationKind::SetValue;
        operation.valueType = type;
        operation.data = std::move(data);
    } else if (kind != 2 || type != RegistryValueType{} || !data.empty()) {
        reader.Fail("holds a change that is neither a write nor a delete");
        return false;
    }
    record.plan.push_back(std::move(operation));
    return true;
}

// The position of the first value that SameValue matches, or before.size() when none does.
std::size_t IndexOf(const RegistrySnapshot& before, const RegistryOperation& operation)
{
    const auto found = std::find_if(before.begin(), before.end(),
                                    [&](const SnapshotValue& value) { return SameValue(value, operation); });
    return static_cast<std::size_t>(found - before.begin());
}

}  // namespace


// Layout, with each number little-endian: marker; number (4 bytes); state (1); the when, windows
// and choice texts; a value count (2), then each value as root (4), subkey, name, state (1), type
// or read error (4), and data; a change count (2), then each change as value index (2), kind (1),
// type (4), and data; a key count (2), then each key as root (4) and subkey.
std::vector<std::uint8_t> EncodeRecord(const SaveRecord& record)
{
    RecordWriter writer;
    writer.out.assign(std::begin(kMagic), std::end(kMagic));
    writer.Number(record.number, 4);
    writer.Number(static_cast<std::uint32_t>(record.state), 1);
    writer.Text(record.when);
    writer.Text(record.windows);
    writer.Text(record.choice);
    writer.Number(static_cast<std::uint32_t>(record.before.size()), 2);
    for (const auto& value : record.before) {
        writer.Number(static_cast<std::uint32_t>(value.root), 4);
        writer.Text(value.subKey);
        writer.Text(value.valueName);
        writer.Number(static_cast<std::uint32_t>(value.state), 1);
        // A value that could not be read keeps what the registry answered in place of its type.
        const bool unreadable = value.state == ValueState::Unreadable;
        writer.Number(unreadable ? static_cast<std::uint32_t>(value.readError) : static_cast<std::uint32_t>(value.type), 4);
        writer.Data(value.data);
    }
    writer.Number(static_cast<std::uint32_t>(record.plan.size()), 2);
    for (const auto& operation : record.plan) {
        const bool write = operation.kind == RegistryOperationKind::SetValue;
        // Changes refer to values by their position in before, so the place of each value is
        // stored only once.
        writer.Number(static_cast<std::uint32_t>(IndexOf(record.before, operation)), 2);
        writer.Number(write ? 1 : 2, 1);
        writer.Number(write ? static_cast<std::uint32_t>(operation.valueType) : 0, 4);
        // A write stores the bytes as the registry would hold them; a delete stores a zero type
        // and no bytes.
        writer.Data(write ? EncodeRegistryData(operation.valueType, operation.data) : RegistryBytes{});
    }
    writer.Number(static_cast<std::uint32_t>(record.keysMade.size()), 2);
    for (const auto& key : record.keysMade) {
        writer.Number(static_cast<std::uint32_t>(key.root), 4);
        writer.Text(key.subKey);
    }
    return std::move(writer.out);
}

namespace {

// A record, or why it is refused.
struct RecordReading {
    std::optional<SaveRecord> record;
    std::string problem;
};

// Checks the type, size and marker of the raw value, then reads the rest field by field. The
// record comes back only when every check passed and every byte was used.
RecordReading DecodeRecord(RegistryValueType type, const std::vector<std::uint8_t>& data)
{
    auto refused = [](std::string problem) { return RecordReading{std::nullopt, std::move(problem)}; };
    if (type != kRecordType) return refused("is not of the type Quorvane writes (binary)");
    if (data.size() > kLargestRecord)
        return refused("is " + std::to_string(data.size()) + " bytes long, larger than any record Quorvane writes");
    if (data.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), data.begin()))
        return refused("is not a record Quorvane writes");

    // The reader works on a copy without the marker, so its positions start at the record number.
    std::vector<std::uint8_t> rest(data.begin() + sizeof kMagic, data.end());
    RecordReader reader(rest);
    SaveRecord record;
    record.number = reader.Number(4);
    const std::uint32_t state = reader.Number(1);
    record.when = reader.Text();
    record.windows = reader.Text();
    record.choice = reader.Text();
    // Checked only after the whole header is read, so a short header reports "is cut short"
    // instead.
    if (!reader.Failed() && (state < 1 || state > 3)) reader.Fail("is in a state that is none of Quorvane's");
    if (!reader.Failed() && (record.number == 0 || record.number > kLargestRecordNumber))
        reader.Fail("is numbered " + std::to_string(record.number) + ", as no record of Quorvane's is");
    record.state = static_cast<RecordState>(state);

    const std::size_t values = reader.Number(2);
    if (!reader.Failed() && (values == 0 || values > kMostValues))
        reader.Fail("holds " + std::to_string(values) + " values, which no save of Quorvane's touches");
    ValuesChanged changed;
    // Reads until the count is reached or a value is refused.
    for (std::size_t i = 0; i < values && ReadValue(reader, record, changed); ++i) {}

    const std::size_t operations = reader.Number(2);
    if (!reader.Failed() && operations > 2 * kMostValues)
        reader.Fail("holds " + std::to_string(operations) + " changes, more than any save of Quorvane's makes");
    for (std::size_t i = 0; i < operations && ReadOperation(reader, record, changed); ++i) {}
    // Every value the record keeps must be named by a change; a value kept without one refuses the
    // record.
    for (std::size_t i = 0; i < record.before.size() && !reader.Failed(); ++i) {
        const SnapshotValue& value = record.before[i];
        if (!changed[i])
            reader.Fail("holds " + PlaceName(value.root, value.subKey, &value.valueName) + " without a change of it");
    }

    const std::size_t keys = reader.Number(2);
    if (!reader.Failed() && keys > kMostKeys)
        reader.Fail("holds " + std::to_string(keys) + " keys, more than any save of Quorvane's makes");
    for (std::size_t i = 0; i < keys && !reader.Failed(); ++i) {
        const auto root = RootOf(reader.Number(4));
        std::string subKey = reader.Text();
        if (reader.Failed()) break;
        // A missing root and an uncatalogued key give the same refusal; with no root, only the
        // subkey is named.
        if (!root || !IsCatalogueKey(*root, subKey)) {
            reader.Fail("names the key " + (root ? PlaceName(*root, subKey) : subKey) + ", which Quorvane never makes");
            break;
        }
        record.keysMade.push_back({*root, std::move(subKey)});
    }
    // Bytes left over after the keys also refuse the record.
    if (!reader.Failed() && !reader.AtEnd()) reader.Fail("holds more than a record does");
    if (reader.Failed()) return refused(reader.Problem());
    return {std::move(record), {}};
}

}  // namespace

// Joined as year-month-day hour:minute, each part passed through ZeroPadded, with width 4 for the
// year and 2 for the rest.
std::string RecordTimeText(int year, int month, int day, int hour, int minute)
{
    return ZeroPadded(year, 4) + '-' + ZeroPadded(month, 2) + '-' + ZeroPadded(day, 2) + ' ' + ZeroPadded(hour, 2) +
           ':' + ZeroPadded(minute, 2);
}

// Each slot is its own subkey of kRecordsKey, named by the slot number passed through ZeroPadded
// with width 2.
std::string RecordSlotKey(int slot) { return std::string(kRecordsKey) + '\\' + ZeroPadded(slot, 2); }

std::string RecordSlotPlace(int slot) { return std::string(RootName(kRecordsRoot)) + '\\' + RecordSlotKey(slot); }

namespace {

// Calls `use(slot, error, type, data)` for every place that holds something:
// read, or the error of the read.
template <typename Use>
void ForEachRecord(RegistryStore& store, Use use)
{
    for (int slot = 1; slot <= kKeptRecords; ++slot) {
        RegistryHandle key = 0;
        const long opened = store.OpenKey(RootHandle(kRecordsRoot), RecordSlotKey(slot), key);
        // A slot whose key is missing holds nothing and is skipped. Any other open error is passed
        // to use as the read's error.
        if (opened == kErrorFileNotFound) continue;
        RegistryValueType type{};
        std::vector<std::uint8_t> data;
        long read = opened;
        if (opened == kErrorSuccess) {
            read = store.QueryValue(key, std::string(kRecordValueName), type, data);
            store.CloseKey(key);
        }
        // A key without its record: a save ended before it wrote anything.
        if (read != kErrorFileNotFound) use(slot, read, type, data);
    }
}

// The number at the head of a record, when it may be one.
std::optional<std::uint32_t> HeadNumber(const std::vector<std::uint8_t>& data)
{
    // Needs the marker and the four number bytes after it; the rest of the record is not looked
    // at.
    if (data.size() < sizeof kMagic + 4 || !std::equal(std::begin(kMagic), std::end(kMagic), data.begin()))
        return std::nullopt;
    std::uint32_t number = 0;
    for (int i = 0; i < 4; ++i) number |= static_cast<std::uint32_t>(data[sizeof kMagic + i]) << (8 * i);
    if (number == 0 || number > kLargestRecordNumber) return std::nullopt;
    return number;
}

}  // namespace

// Reads and decodes every slot, then orders them. A slot whose read fails is kept as refused, with
// the error number in its problem.
std::vector<StoredRecord> ReadRecords(RegistryStore& store)
{
    std::vector<StoredRecord> stored;
    ForEachRecord(store, [&](int slot, long error, RegistryValueType type, const std::vector<std::uint8_t>& data) {
        if (error != kErrorSuccess) {
            stored.push_back({slot, std::nullopt, "could not be read (error " + std::to_string(error) + ")"});
            return;
        }
        RecordReading reading = DecodeRecord(type, data);
        stored.push_back({slot, std::move(reading.record), std::move(reading.problem)});
    });
    // Newest first, refused last; the refused keep their places' order.
    std::vector<StoredRecord> ordered;
    // Picks the highest-numbered record left each time. A refused entry is taken only when no
    // entry with a record remains, and then the first one left. So slots 1 (record 5), 2 (refused)
    // and 3 (record 7) come out as 3, 1, 2.
    while (!stored.empty()) {
        std::size_t next = 0;
        for (std::size_t i = 1; i < stored.size(); ++i) {
            const auto& candidate = stored[i].record;
            const auto& best = stored[next].record;
            if (candidate && (!best || candidate->number > best->number)) next = i;
        }
        ordered.push_back(std::move(stored[next]));
        stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(next));
    }
    return ordered;
}

std::vector<RecordNumber> ReadRecordNumbers(RegistryStore& store)
{
    std::vector<RecordNumber> numbers;
    ForEachRecord(store, [&](int slot, long error, RegistryValueType type, const std::vector<std::uint8_t>& data) {
        // Only the head is examined, so a record that DecodeRecord would refuse still counts its
        // number here, and the next number stays above it.
        const bool readable = error == kErrorSuccess && type == kRecordType && data.size() <= kLargestRecord;
        numbers.push_back({slot, readable ? HeadNumber(data) : std::nullopt});
    });
    return numbers;
}

// Picks the number one above the highest held (1 when none is held). The slot is the first slot
// with nothing in it; failing that, the first held slot with no number; failing that, the slot
// with the lowest number.
NewRecordPlace PlaceForNewRecord(const std::vector<RecordNumber>& held)
{
    std::uint32_t newest = 0;
    for (const auto& record : held)
        if (record.number) newest = std::max(newest, *record.number);
    NewRecordPlace place{0, newest + 1};
    for (int slot = 1; slot <= kKeptRecords && !place.slot; ++slot)
        if (std::none_of(held.begin(), held.end(), [slot](const RecordNumber& record) { return record.slot == slot; }))
            place.slot = slot;
    for (const auto& record : held)
        if (!place.slot && !record.number) place.slot = record.slot;
    // Reached only when each slot from 1 to kKeptRecords appears in held and every entry has a
    // number. For example, with three slots holding 4, 9 and 6, the new record 10 replaces slot 1.
    if (!place.slot) {
        const auto oldest = std::min_element(held.begin(), held.end(), [](const RecordNumber& a, const RecordNumber& b) {
            return *a.number < *b.number;
        });
        place.slot = oldest->slot;
    }
    return place;
}

// Returns what WriteRegistryValue answers; the whole record is written as one binary value at the
// slot's key.
long WriteRecord(RegistryStore& store, int slot, const SaveRecord& record)
{
    return WriteRegistryValue(store, kRecordsRoot, RecordSlotKey(slot), std::string(kRecordValueName), kRecordType,
                              EncodeRecord(record));
}

std::string RefusedRecordMessage(const StoredRecord& refused)
{
    return "The record of a save kept in\r\n" + RecordSlotPlace(refused.slot) + "\r\n" + refused.problem +
           ", so Quorvane will write nothing from it. The other records can still be undone.\r\n\r\nTo remove it, "
           "delete that key with the Registry Editor.";
}

std::string RecordFailureMessage(const RecordFailure& failure, std::string_view errorText)
{
    std::string text = "Quorvane could not record what this change would do, so nothing was changed.";
    // A success error here marks a record too large to keep, with failure.size as its byte count;
    // any other error is a failed write at failure.place.
    if (failure.error == kErrorSuccess) {
        text += "\r\n\r\nThe record would be " + std::to_string(failure.size) + " bytes, more than the " +
                std::to_string(kLargestRecord) + " a record may hold: a value it would keep is too large.";
        return text;
    }
    text += "\r\n\r\nThe record could not be written to:\r\n" + failure.place;
    if (!errorText.empty()) text += "\r\n" + std::string(errorText);
    if (failure.error == kErrorAccessDenied)
        text += "\r\n\r\nQuorvane must be run by an administrator to change these settings.";
    return text;
}

}  // namespace quorvane
