// Carrying out a plan and telling the user how it went.
#pragma once

#include "core/registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct SaveReport {
    int planned = 0;
    int failed = 0;
    std::optional<RegistryOperation> firstFailed;
    long firstError = kErrorSuccess;

    bool Succeeded() const { return failed == 0; }
};

// Counts one more planned change, which failed with `error`.
void AddFailure(SaveReport& report, const RegistryOperation& operation, long error);

// Every operation runs, in order, even after one fails.
SaveReport RunPlan(RegistryStore& store, const std::vector<RegistryOperation>& plan);

inline constexpr std::string_view kSaveFailedTitle = "Settings Not Saved";

// The text of the one message box a failed save shows; errorText is the
// system's wording of report.firstError.
std::string SaveFailureMessage(const SaveReport& report, std::string_view errorText);

}  // namespace quorvane
