#include "core/express_save.h"

namespace quorvane {

SaveDecision DecideExpressSave(std::string_view versionText, std::optional<ConnectionType> connection)
{
    if (versionText == kVersionPlaceholder) return PlatformNote();
    const auto platform = PlatformFromText(versionText);
    if (!platform) return NoChange(UnknownVersionPreviewText(versionText));
    if (!connection) return NoChange("Saving would change nothing until you choose your Internet Connection Type.");
    SaveDecision decision = Planned(ExpressPlan(*platform, *connection));
    decision.windows = std::string(versionText);
    decision.choice = "Express: " + std::string(ConnectionText(*connection));
    return decision;
}

}  // namespace quorvane
