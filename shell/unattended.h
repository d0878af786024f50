// A start with arguments: one job done without any window but a message box
// (none at all with /quiet), then the program ends with the job's exit code.
#pragma once

#include "core/command_line.h"
#include "core/undo_history.h"
#include "core/unattended_run.h"
#include "ui/messages.h"

namespace quorvane {

class SystemUnattendedHost final : public UnattendedHost {
public:
    SystemUnattendedHost(RegistryStore& registry, MessageBoxes& messages);

    RegistryStore& Registry() override { return registry_; }
    SaveResult CarryOut(SaveDecision decision) override;
    bool CanUndo() override;
    SaveResult UndoLast() override;
    long WriteTextFile(const std::string& path, const std::string& text) override;
    long AppendTextFile(const std::string& path, const std::string& text) override;
    std::string ErrorText(long error) override;
    std::string LogStamp() override;
    void ShowMessage(std::string_view title, std::string_view text) override;

private:
    RegistryStore& registry_;
    MessageBoxes& messages_;
    UndoHistory history_;
};

}  // namespace quorvane
