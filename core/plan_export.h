// A plan carried to other machines and scripts: a REGEDIT4 file that the
// registry editor merges into what the save would leave, and the preview's
// rows as tab-separated text.
#pragma once

#include "core/save_preview.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The plan without the values under network adapters' keys, which differ
// from machine to machine: a plain .reg file cannot carry them.
std::vector<RegistryOperation> PortableOperations(const std::vector<RegistryOperation>& plan);
inline constexpr std::string_view kAdaptersLeftOutText =
    "The MTU of each network adapter is left out: adapters' keys differ from machine to machine, so a .reg file "
    "cannot carry them. Set it on each machine with the Advanced tab.";

// What the plan leaves: each value it writes, or its absence, in plan order.
RegistrySnapshot ValuesAfter(const std::vector<RegistryOperation>& plan);

// Every value the portable part of the plan writes, with its exact type and
// data, and every value it deletes as "Name"=-, in the plan's order; `comment`
// goes below the header, and a line saying what was left out, if anything was.
std::string ExportRegFileText(const std::vector<RegistryOperation>& plan, std::string_view comment);

// A heading line, then one line per row: key, name, now, after, and "Yes"
// where the save changes the value. Tabs and line breaks inside a value
// become blanks, so every row stays one line of five fields.
std::string PreviewRowsTable(const std::vector<PreviewRow>& rows);

}  // namespace quorvane
