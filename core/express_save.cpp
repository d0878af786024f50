/*
 * Checks the version before the connection, so no version shows the platform note and an unlisted
 * one its own no-change text, whatever the connection. A planned decision also carries the Windows
 * and choice texts for the preview.
 */
#include "core/express_save.h"

namespace quorvane {

SaveDecision DecideExpressSave(const VersionChoice& version, std::optional<ConnectionType> connection)
{
    if (std::holds_alternative<NoVersionChosen>(version)) return PlatformNote();
    const auto* platform = std::get_if<WindowsPlatform>(&version);
    if (!platform) return NoChange(UnknownVersionPreviewText(std::get<UnlistedVersion>(version).text));
    if (!connection) return NoChange("Saving would change nothing until you choose your Internet Connection Type.");
    SaveDecision decision = Planned(ExpressPlan(*platform, *connection));
    decision.windows = std::string(PlatformText(*platform));
    decision.choice = "Express: " + std::string(ConnectionText(*connection));
    return decision;
}

}  // namespace quorvane
