/*
 * Carries out one command-line request through the host, without a window. Action picks the work
 * from request_.action, and each branch sets outcome_ as it goes. Carry then logs one line made of
 * the request's words and that outcome. Log and Tell are the run's only ways out to the user: Tell
 * shows nothing for a quiet request, and Log stops appending after its first failure and keeps the
 * problem in logProblem_. OperationLogText gives the line logged for each carried operation.
 */
#include "core/unattended_run.h"

#include "core/express_save.h"
#include "core/joined.h"
#include "core/plan_export.h"
#include "core/save_records.h"

namespace quorvane {

namespace {

// Platform and connection words with a comma between, so RequestWords can rebuild a request as its
// switch followed by these words.
std::string ChoiceWords(ExpressChoice choice)
{
    return Joined({PlatformWord(choice.platform), ",", ConnectionWord(choice.connection)});
}

std::string RequestWords(const CommandRequest& request)
{
    switch (request.action) {
    case CommandAction::Express: return Joined({"/express:", ChoiceWords(request.choice)});
    case CommandAction::Export: return Joined({"/export:", ChoiceWords(request.choice)});
    case CommandAction::Preview: return Joined({"/preview:", ChoiceWords(request.choice)});
    case CommandAction::Undo: return "/undo";
    case CommandAction::ShowUsage:
    case CommandAction::OpenWindows: break;
    }
    // ShowUsage and OpenWindows fall out of the switch, so their log lines begin with the plain
    // words command line.
    return "command line";
}

class Run {
public:
    Run(const CommandRequest& request, UnattendedHost& host) : request_(request), host_(host) {}

    ExitCode Carry()
    {
        const ExitCode code = Action();
        // The outcome is logged after the action has run, so every operation line that Report logs
        // comes before it.
        Log(Joined({RequestWords(request_), ": ", outcome_}));
        if (!logProblem_.empty()) {
            Tell(logProblem_);
            // Only a run that was Done becomes FileNotWritten when its log failed; a run that
            // already failed keeps its own exit code.
            if (code == ExitCode::Done) return ExitCode::FileNotWritten;
        }
        return code;
    }

private:
    ExitCode Action()
    {
        switch (request_.action) {
        case CommandAction::Express: return Save();
        case CommandAction::Export: return Export();
        case CommandAction::Preview: return Preview();
        case CommandAction::Undo: return Undo();
        case CommandAction::ShowUsage:
        case CommandAction::OpenWindows: break;
        }
        // Reached for ShowUsage and OpenWindows: the usage text, with the request's problem if it
        // has one, and an exit code from UsageExitCode.
        if (!request_.quiet) host_.ShowMessage(kUsageTitle, UsageText(request_.problem));
        outcome_ = request_.problem.empty() ? "usage shown" : Joined({"not understood: ", request_.problem});
        return UsageExitCode(request_);
    }

    ExitCode Save()
    {
        SaveDecision decision = DecideExpressSave(request_.choice.platform, request_.choice.connection);
        // The suffix goes into the save's choice text, marking the save as made from the command
        // line.
        decision.choice += " (command line)";
        return Report(host_.CarryOut(std::move(decision)), "written");
    }

    ExitCode Undo()
    {
        // When no readable record is left that is not yet undone, the run stops here with its own
        // exit code, and nothing is carried out.
        if (!host_.CanUndo()) {
            outcome_ = "nothing to undo";
            return ExitCode::NothingToUndo;
        }
        return Report(host_.UndoLast(), "put back");
    }

    ExitCode Report(const SaveResult& result, std::string_view done)
    {
        if (result.notRecorded) {
            // Nothing was written: the way back could not be kept first.
            const auto& failure = *result.notRecorded;
            outcome_ = Joined({"nothing ", done, ", the record of the change could not be written to ", failure.place});
            // An error of 0 means the record was too large, so no system wording is asked for and
            // an empty text is passed.
            Tell(RecordFailureMessage(failure, failure.error ? host_.ErrorText(failure.error) : std::string()));
            return ExitCode::RegistryFailure;
        }
        const SaveReport& report = result.report;
        for (const auto& carried : report.carried)
            Log(OperationLogText(carried, carried.error ? host_.ErrorText(carried.error) : std::string()));
        if (report.Succeeded()) {
            outcome_ = Joined({"done, ", std::to_string(report.planned), " values ", done});
            return ExitCode::Done;
        }
        const std::string message = SaveFailureMessage(report, host_.ErrorText(report.firstError));
        outcome_ = Joined({"failed, ", std::to_string(report.failed), " of ", std::to_string(report.planned),
                           " values could not be ", done});
        Tell(message);
        return ExitCode::RegistryFailure;
    }

    ExitCode Export()
    {
        const auto choice = request_.choice;
        const std::string comment = Joined({"Quorvane ", RequestWords(request_), ": merge on a computer running ",
                                            PlatformText(choice.platform), ", then restart it."});
        // Only the Express plan and a comment naming the platform go into the file; the local
        // registry is not read.
        return WriteFile(ExportRegFileText(ExpressPlan(choice.platform, choice.connection), comment));
    }

    ExitCode Preview()
    {
        const auto plan = ExpressPlan(request_.choice.platform, request_.choice.connection);
        // The snapshot reads the present values of every place the plan touches, and the table is
        // built from the snapshot and the plan together.
        return WriteFile(PreviewRowsTable(PreviewRows(TakeSnapshot(host_.Registry(), plan), plan)));
    }

    ExitCode WriteFile(const std::string& text)
    {
        if (const long error = host_.WriteTextFile(request_.file, text); error != kErrorSuccess) {
            const std::string why = host_.ErrorText(error);
            outcome_ = Joined({"could not write ", request_.file, ": ", why});
            Tell(Joined({"The file could not be written:\r\n\r\n", request_.file, "\r\n\r\n", why}));
            return ExitCode::FileNotWritten;
        }
        outcome_ = Joined({"wrote ", request_.file});
        return ExitCode::Done;
    }

    void Log(const std::string& text)
    {
        // With no log file asked for, or once an append has failed, nothing more is appended, so
        // the run reports its log problem only once.
        if (request_.logFile.empty() || !logProblem_.empty()) return;
        const long error = host_.AppendTextFile(request_.logFile, Joined({host_.LogStamp(), " ", text, "\r\n"}));
        if (error != kErrorSuccess)
            logProblem_ = Joined({"The log could not be written:\r\n\r\n", request_.logFile, "\r\n\r\n",
                                  host_.ErrorText(error)});
    }

    void Tell(const std::string& text)
    {
        if (!request_.quiet) host_.ShowMessage(kUnattendedTitle, text);
    }

    const CommandRequest& request_;
    UnattendedHost& host_;
    std::string outcome_;
    std::string logProblem_;
};

}  // namespace

ExitCode RunUnattended(const CommandRequest& request, UnattendedHost& host) { return Run(request, host).Carry(); }

std::string OperationLogText(const CarriedOperation& carried, std::string_view errorText)
{
    const auto& operation = carried.operation;
    const bool set = operation.kind == RegistryOperationKind::SetValue;
    const bool failed = carried.error != kErrorSuccess;
    // There are four forms: set KEY = value, deleted KEY, could not delete KEY: error, and could
    // not set KEY = value: error. A failed set still shows the value it tried to write.
    return Joined({failed ? "could not " : "", set ? "set " : failed ? "delete " : "deleted ", RootName(operation.root),
                   "\\", operation.subKey, "\\", operation.valueName, set ? " = " : "",
                   set ? DisplayValue(ValueAfter(operation)) : std::string(), failed ? ": " : "", failed ? errorText : ""});
}

}  // namespace quorvane
