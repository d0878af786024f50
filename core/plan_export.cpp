/*
 * Prepares a plan of registry operations for use elsewhere. ExportRegFileText keeps only the
 * operations IsAdapterValue does not flag and turns each one into the value it leaves, using
 * ValueAfter. It passes those values to RegFileText with the comment, adding kAdaptersLeftOutText
 * when any operation was dropped. PreviewRowsTable writes the preview rows as tab-separated lines
 * that end in CRLF.
 */
#include "core/plan_export.h"

#include "core/joined.h"
#include "core/reg_file.h"
#include "core/value_catalogue.h"

namespace quorvane {

namespace {

std::string Field(std::string_view text)
{
    // A tab or a line break would split a field or a row, so each one becomes a blank.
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

std::vector<RegistryOperation> PortableOperations(const std::vector<RegistryOperation>& plan)
{
    std::vector<RegistryOperation> portable;
    for (const auto& operation : plan)
        if (!IsAdapterValue(operation.root, operation.subKey, operation.valueName)) portable.push_back(operation);
    return portable;
}

std::string ExportRegFileText(const std::vector<RegistryOperation>& plan, std::string_view comment)
{
    const auto portable = PortableOperations(plan);
    // Unequal sizes mean that at least one adapter value was dropped.
    const bool leftOut = portable.size() != plan.size();
    return RegFileText(ValuesAfter(portable), leftOut ? Joined({comment, "\n", kAdaptersLeftOutText}) : std::string(comment));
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
