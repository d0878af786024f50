// What the preview window shows: for each value a save would touch, what it
// holds now and after the save; or, for a save that would change nothing,
// what the user is told instead.
#pragma once

#include "core/platforms.h"
#include "core/registry_snapshot.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The plan a save would carry out with the current choices, or (plan empty)
// the message shown in place of a list: the save's own, where it has one.
struct SavePreview {
    std::vector<RegistryOperation> plan;
    std::string text;
    std::string title;
};

inline constexpr std::string_view kPreviewTitle = "Preview Changes";
inline constexpr std::string_view kCurrentSettingsTitle = "Current Settings";
inline constexpr std::string_view kNotSetText = "(not set)";
inline constexpr std::string_view kRemovedText = "(removed)";
inline constexpr std::string_view kUnreadableText = "(cannot be read)";
inline constexpr std::string_view kChangesMark = "Yes";

// A text in double quotes, as every message shows a name or a text.
std::string Quoted(std::string_view text);

// A text the user typed, in double quotes; a long one (pasted, say) cut after
// 60 characters, then "...".
std::string QuotedUserText(std::string_view text);

// For a version text that is none of the list's, where the saves say nothing.
std::string UnknownVersionPreviewText(std::string_view versionText);

struct PreviewRow {
    std::string key;  // root abbreviated: "HKLM\System\..."
    std::string name;
    std::string now;
    std::string afterSave;  // empty in a listing of current values
    bool changes = false;

    bool operator==(const PreviewRow&) const = default;
};

// A DWORD in decimal, a text as text, "(not set)" for an absent value; other
// types in the registry editor's hex notation.
std::string DisplayValue(const SnapshotValue& value);

// One row per operation, in plan order.
std::vector<PreviewRow> PreviewRows(const RegistrySnapshot& now, const std::vector<RegistryOperation>& plan);
std::vector<PreviewRow> CurrentValueRows(const RegistrySnapshot& now);

std::string PreviewSummary(const std::vector<PreviewRow>& rows);

// Every value any save for the platform may write or delete: the Express
// restore deletes exactly those.
std::vector<RegistryOperation> PlatformValues(WindowsPlatform platform);
inline constexpr std::string_view kChooseVersionText =
    "Choose a version of Windows to list every value a save for it may change, as it is now.";
std::string CurrentValuesSummary(std::string_view platformText, std::size_t count);

}  // namespace quorvane
