#pragma once
// The object's picture in the Admiral's Log: a bitmap named like the ODF, else one named
// after the object's basename key.

#include "document/Document.h"
#include "game/FolderListings.h"
#include "game/Problem.h"

#include <QImage>
#include <string>

namespace velko {

class AppState;

struct ShipImage {
    /// Null when no picture was found.
    QImage image;
    /// False when the picture folder exists but holds neither bitmap and the object has
    /// no basename key: the window hides its picture.
    bool visible = true;
    /// A picture that could not be read ("LoadImage " and the class text).
    Problems problems;
};

/// Looks for the picture in bitmaps/AdmiralsLog/ShipImages. A picture that cannot be
/// read is a problem ("LoadImage " and className) and none is shown.
ShipImage LoadImage(const AppState& app, const Document& doc, const std::string& className);
/// The same over the listings of a longer scan (the whole-tree check), so that the
/// picture folder (found once, by shipImageFolder) is listed and indexed once for all the
/// objects.
ShipImage LoadImage(const AppState& app, FolderListings& listings, const QString& folder,
                    const Document& doc, const std::string& className);
/// Where the game's pictures of objects lie: bitmaps/AdmiralsLog/ShipImages.
QString shipImageFolder(const AppState& app);

} // namespace velko
