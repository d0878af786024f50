/*
 * Runs a plan against the store, every operation in turn, and counts each one in planned and each
 * failure in failed as well, keeping the first failure's operation and error for the text
 * SaveFailureMessage builds.
 */
#include "core/save_report.h"

namespace quorvane {

void AddFailure(SaveReport& report, const RegistryOperation& operation, long error)
{
    ++report.planned;
    // failed is tested before it is raised, so only the first failure fills firstFailed and
    // firstError; later failures are only counted.
    if (report.failed++ == 0) {
        report.firstFailed = operation;
        report.firstError = error;
    }
}

SaveReport RunPlan(RegistryStore& store, const std::vector<RegistryOperation>& plan)
{
    SaveReport report;
    for (const auto& operation : plan) {
        const long error = CarryOut(store, operation);
        if (error == kErrorSuccess) ++report.planned;
        else AddFailure(report, operation, error);
    }
    return report;
}

std::string SaveFailureMessage(const SaveReport& report, std::string_view errorText)
{
    std::string text = std::to_string(report.failed) + " of the " + std::to_string(report.planned) +
                       " planned changes could not be made, so your settings were not fully saved.";
    if (report.firstFailed) {
        const auto& op = *report.firstFailed;
        text += "\r\n\r\nThe first that failed was:\r\n";
        text += RootName(op.root);
        text += '\\' + op.subKey + '\\' + op.valueName;
        if (!errorText.empty()) {
            text += "\r\n";
            text += errorText;
        }
    }
    if (report.firstError == kErrorAccessDenied)
        text += "\r\n\r\nQuorvane must be run by an administrator to change these settings.";
    return text;
}

}  // namespace quorvane
