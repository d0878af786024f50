#include "core/plan_export.h"

#include "core/reg_file.h"

namespace quorvane {

namespace {

std::string Field(std::string_view text)
{
    std::string field(text);
    for (char& c : field)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return field;
}

}  // namespace

RegistrySnapshot ValuesAfter(const std::vector<RegistryOperation>& plan)
{
    RegistrySnapshot after;
    after.reserve(plan.size());
    for (const auto& operation : plan) after.push_back(ValueAfter(operation));
    return after;
}

std::string ExportRegFileText(const std::vector<RegistryOperation>& plan, std::string_view comment)
{
    return RegFileText(ValuesAfter(plan), comment);
}

std::string PreviewRowsTable(const std::vector<PreviewRow>& rows)
{
    std::string table = "Key\tName\tNow\tAfter\tChanges\r\n";
    for (const auto& row : rows)
        table += Field(row.key) + '\t' + Field(row.name) + '\t' + Field(row.now) + '\t' + Field(row.afterSave) + '\t' +
                 (row.changes ? std::string(kChangesMark) : std::string()) + "\r\n";
    return table;
}

}  // namespace quorvane
