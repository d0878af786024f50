#include "core/express_save.h"

namespace quorvane {

ExpressDecision DecideExpressSave(std::string_view versionText, std::optional<ConnectionType> connection)
{
    if (versionText == kVersionPlaceholder) return {ExpressOutcome::PlatformNote, {}};
    const auto platform = PlatformFromText(versionText);
    if (!platform || !connection) return {ExpressOutcome::NoChange, {}};
    return {ExpressOutcome::PlanCarriedOut, ExpressPlan(*platform, *connection)};
}

ExpressResult SaveExpress(RegistryStore& store, std::string_view versionText, std::optional<ConnectionType> connection,
                          UndoHistory* undo)
{
    const ExpressDecision decision = DecideExpressSave(versionText, connection);
    if (decision.outcome != ExpressOutcome::PlanCarriedOut) return {decision.outcome, {}};
    return {ExpressOutcome::PlanCarriedOut, RunPlan(store, decision.plan, undo)};
}

SavePreview ExpressPreview(std::string_view versionText, std::optional<ConnectionType> connection)
{
    ExpressDecision decision = DecideExpressSave(versionText, connection);
    switch (decision.outcome) {
    case ExpressOutcome::PlatformNote: return {{}, std::string(kPlatformNoteText), std::string(kPlatformNoteTitle)};
    case ExpressOutcome::NoChange:
        if (!PlatformFromText(versionText))
            return {{}, UnknownVersionPreviewText(versionText), std::string(kPreviewTitle)};
        return {{}, "Saving would change nothing until you choose your Internet Connection Type.",
                std::string(kPreviewTitle)};
    case ExpressOutcome::PlanCarriedOut: break;
    }
    return {std::move(decision.plan), {}, {}};
}

}  // namespace quorvane
