/*
 * Builds the rows and texts the preview window shows by setting each planned operation beside the
 * snapshot value it names. PreviewRows finds that value with SameValue, formats both sides with
 * DisplayValue, and marks a row as changing by comparing state, type and stored bytes.
 * CurrentValueRows lists a snapshot as it is, and the quoting helpers and summaries give the
 * messages around the rows.
 */
#include "core/save_preview.h"

#include "core/express_plan.h"
#include "core/reg_file.h"

#include <algorithm>

namespace quorvane {

namespace {

// Displayed exactly as REG_SZ is: its bytes up to the first zero.
constexpr auto kExpandableText = static_cast<RegistryValueType>(2);

std::string TypeWord(RegistryValueType type)
{
    switch (type) {
    case RegistryValueType::REG_SZ: return "text";
    case RegistryValueType::REG_DWORD: return "number";
    // Any other type shows its number, so a row can still tell two types apart.
    default: return "type " + std::to_string(static_cast<unsigned long>(type));
    }
}

const SnapshotValue* Find(const RegistrySnapshot& snapshot, const RegistryOperation& operation)
{
    // Null when the snapshot holds no value the operation names.
    const auto found = std::find_if(snapshot.begin(), snapshot.end(),
                                    [&](const SnapshotValue& value) { return SameValue(value, operation); });
    return found == snapshot.end() ? nullptr : &*found;
}

PreviewRow RowOf(const SnapshotValue& now)
{
    return {std::string(RootAbbreviation(now.root)) + '\\' + now.subKey, now.valueName, DisplayValue(now), {}, false};
}

}  // namespace

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

std::string QuotedUserText(std::string_view text)
{
    constexpr std::size_t kShown = 60;
    // Measured by std::string size: a 75-byte text shows as its first 60 bytes followed by "...",
    // all in quotes.
    if (text.size() <= kShown) return Quoted(text);
    return Quoted(std::string(text.substr(0, kShown)) + "...");
}

std::string UnknownVersionPreviewText(std::string_view versionText)
{
    return "Saving would change nothing: " + QuotedUserText(versionText) +
           " is not one of the versions of Windows in the list.";
}

std::string DisplayValue(const SnapshotValue& value)
{
    switch (value.state) {
    case ValueState::Absent: return std::string(kNotSetText);
    case ValueState::Unreadable: return std::string(kUnreadableText);
    case ValueState::Present: break;
    }
    const auto& data = value.data;
    if (value.type == RegistryValueType::REG_SZ || value.type == kExpandableText) {
        // The text stops at the first zero byte, so a terminator stored with the string is not
        // shown; with no zero byte, all the bytes are shown.
        const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
        return std::string(data.begin(), end);
    }
    if (value.type == RegistryValueType::REG_DWORD && data.size() == 4)
        return std::to_string(data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24);
    // A DWORD of any length other than 4 falls through to hex as well.
    return HexNotation(value.type, data);
}

std::vector<PreviewRow> PreviewRows(const RegistrySnapshot& now, const std::vector<RegistryOperation>& plan)
{
    std::vector<PreviewRow> rows;
    for (const auto& operation : plan) {
        const SnapshotValue* found = Find(now, operation);
        // A value missing from the snapshot is shown as unreadable, so its row counts as changing.
        const SnapshotValue before = found ? *found
                                           : SnapshotValue{operation.root, operation.subKey, operation.valueName,
                                                           ValueState::Unreadable, {}, {}};
        PreviewRow row = RowOf(before);
        row.name = operation.valueName;
        if (operation.kind == RegistryOperationKind::DeleteValue) {
            row.afterSave = kRemovedText;
            // A delete changes something unless the value is already absent; an unreadable value
            // counts as changing.
            row.changes = before.state != ValueState::Absent;
        } else {
            const SnapshotValue after{operation.root, operation.subKey, operation.valueName, ValueState::Present,
                                      operation.valueType, EncodeRegistryData(operation.valueType, operation.data)};
            row.afterSave = DisplayValue(after);
            // Only an equal state, type and bytes mean the save would rewrite what is already
            // there.
            row.changes = before.state != ValueState::Present || before.type != after.type || before.data != after.data;
            // "256960" as a text and as a number look alike; say which is which.
            if (before.state == ValueState::Present && before.type != after.type) {
                row.now += " (" + TypeWord(before.type) + ')';
                row.afterSave += " (" + TypeWord(after.type) + ')';
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PreviewRow> CurrentValueRows(const RegistrySnapshot& now)
{
    std::vector<PreviewRow> rows;
    for (const auto& value : now) rows.push_back(RowOf(value));
    return rows;
}

std::string PreviewSummary(const std::vector<PreviewRow>& rows)
{
    const auto changing = std::count_if(rows.begin(), rows.end(), [](const PreviewRow& row) { return row.changes; });
    const std::string total = std::to_string(rows.size());
    if (changing == 0)
        return "Saving with your current choices would change none of these " + total +
               " values: they already are as the save would leave them. Nothing has been written.";
    return "Saving with your current choices would change " + std::to_string(changing) + " of these " + total +
           " values (marked " + std::string(kChangesMark) + "), in the order listed. Nothing has been written yet.";
}

std::vector<RegistryOperation> PlatformValues(WindowsPlatform platform)
{
    return ExpressPlan(platform, ConnectionType::Restore);
}

std::string CurrentValuesSummary(std::string_view platformText, std::size_t count)
{
    return "Every value a save for " + std::string(platformText) + " may change, as it is now (" +
           std::to_string(count) + " values).";
}

}  // namespace quorvane
