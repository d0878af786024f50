#include "core/express_save.h"

namespace quorvane {

ExpressResult SaveExpress(RegistryStore& store, std::string_view versionText, std::optional<ConnectionType> connection)
{
    if (versionText == kVersionPlaceholder) return {ExpressOutcome::PlatformNote, {}};
    const auto platform = PlatformFromText(versionText);
    if (!platform || !connection) return {ExpressOutcome::NoChange, {}};
    return {ExpressOutcome::PlanCarriedOut, RunPlan(store, ExpressPlan(*platform, *connection))};
}

}  // namespace quorvane
