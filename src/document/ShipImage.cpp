#include "document/ShipImage.h"

#include "document/OdfText.h"
#include "game/AppState.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace velko {

namespace {

/// The file of the folder named like imageName ignoring case (the first in listing
/// order), read as a bitmap.
std::optional<QImage> findImage(AppState& app, FolderListings& listings, const QString& folder,
                                const QString& imageName) {
    const QString file = listings.fileIgnoringCase(folder, imageName);
    if (file.isEmpty())
        return std::nullopt;
    const QString path = joinPath(folder, file);
    const std::string bytes = app.files().readBytes(path);
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size())))
        throw FileError(QStringLiteral("The picture cannot be read: %1 is not a valid bitmap.")
                            .arg(shownPath(path)));
    return image;
}

} // namespace

QString shipImageFolder(const AppState& app) {
    return app.gamePath(QStringLiteral("bitmaps/AdmiralsLog/ShipImages"));
}

ShipImage LoadImage(AppState& app, const Document& doc, const std::string& className) {
    FolderListings listings(app.files());
    return LoadImage(app, listings, shipImageFolder(app), doc, className);
}

ShipImage LoadImage(AppState& app, FolderListings& listings, const QString& folder,
                    const Document& doc, const std::string& className) {
    ShipImage out;
    try {
        // Only a lower-case ".odf" becomes ".bmp", as the game names its pictures.
        QString imageName = doc.OdfFileName;
        imageName.replace(QStringLiteral(".odf"), QStringLiteral(".bmp"), Qt::CaseSensitive);
        FileSystem& fs = app.files();
        if (!fs.folderExists(folder))
            return out;
        if (auto image = findImage(app, listings, folder, imageName)) {
            out.image = *image;
            return out;
        }
        for (const OdfEntry& entry : doc.OdfProps) {
            if (toLowerAscii(entry.Key) == "basename") {
                // Without that bitmap either, the image stays as it was.
                if (auto image = findImage(app, listings, folder,
                                           fromCp1252(entry.Value) + QStringLiteral(".bmp")))
                    out.image = *image;
                return out;
            }
        }
        out.visible = false;
    } catch (const FileError& e) {
        // The report names the object being loaded: its class text.
        app.ReportHandledError(QStringLiteral("LoadImage "), fromCp1252(className),
                               QString::fromUtf8(e.what()));
    }
    return out;
}

} // namespace velko
