/*
 * Resets the open object by replacing it whole, and converts its name from Windows-1252 bytes for
 * display.
 */
#include "document/Document.h"

#include "platform/Text.h"

namespace velko {

void Document::InitStartupVars() {
    Document fresh;
    fresh.keyLines.OdfProps.assign(1, OdfEntry());
    fresh.craftNames.CraftNameLines.assign(1, std::string());
    // Any member not moved into fresh here is lost at the final assignment.
    fresh.OdfPath = std::move(OdfPath);
    fresh.OdfFileName = std::move(OdfFileName);
    fresh.ObjectName = std::move(ObjectName);
    fresh.RaceName = std::move(RaceName);
    fresh.RaceKey = std::move(RaceKey);
    *this = std::move(fresh);
}

QString displayName(const Document& doc) {
    return fromCp1252(doc.ObjectName);
}

} // namespace velko
