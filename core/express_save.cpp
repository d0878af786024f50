#include "core/express_save.h"

namespace quorvane {

SaveDecision DecideExpressSave(std::string_view versionText, std::optional<ConnectionType> connection)
{
    if (versionText == kVersionPlaceholder) return PlatformNote();
    const auto platform = PlatformFromText(versionText);
    if (!platform) return NoChange(UnknownVersionPreviewText(versionText));
    if (!connection) return NoChange("Saving would change nothing until you choose your Internet Connection Type.");
    return Planned(ExpressPlan(*platform, *connection));
}

}  // namespace quorvane
