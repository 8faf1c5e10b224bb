#include "document/ShipImage.h"

#include "document/OdfText.h"
#include "game/AppState.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

namespace velko {

namespace {

/// A picture that was read but is no bitmap.
class NotABitmap : public FileError {
public:
    using FileError::FileError;
};

/// The file of the folder named like imageName ignoring case (the first in listing
/// order), read as a bitmap; path becomes the file's path.
std::optional<QImage> findImage(const AppState& app, FolderListings& listings,
                                const QString& folder, const QString& imageName, QString& path) {
    const QString file = listings.fileIgnoringCase(folder, imageName);
    if (file.isEmpty())
        return std::nullopt;
    path = joinPath(folder, file);
    const std::string bytes = app.files().readBytes(path);
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size())))
        throw NotABitmap(QStringLiteral("The picture cannot be read: %1 is not a valid bitmap.")
                             .arg(shownPath(path)));
    return image;
}

} // namespace

QString shipImageFolder(const AppState& app) {
    return app.gamePath(QStringLiteral("bitmaps/AdmiralsLog/ShipImages"));
}

ShipImage LoadImage(const AppState& app, const Document& doc, const std::string& className) {
    FolderListings listings(app.files());
    return LoadImage(app, listings, shipImageFolder(app), doc, className);
}

ShipImage LoadImage(const AppState& app, FolderListings& listings, const QString& folder,
                    const Document& doc, const std::string& className) {
    ShipImage out;
    // The picture being read, for the problem's place.
    QString path;
    try {
        // Only a lower-case ".odf" becomes ".bmp", as the game names its pictures.
        QString imageName = doc.OdfFileName;
        imageName.replace(QStringLiteral(".odf"), QStringLiteral(".bmp"), Qt::CaseSensitive);
        FileSystem& fs = app.files();
        if (!fs.folderExists(folder))
            return out;
        if (auto image = findImage(app, listings, folder, imageName, path)) {
            out.image = *image;
            return out;
        }
        for (const OdfEntry& entry : doc.keyLines.OdfProps) {
            if (toLowerAscii(entry.Key) == "basename") {
                // Without that bitmap either, the image stays as it was.
                if (auto image = findImage(app, listings, folder,
                                           fromCp1252(entry.Value) + QStringLiteral(".bmp"), path))
                    out.image = *image;
                return out;
            }
        }
        out.visible = false;
    } catch (const FileError& e) {
        // The report names the object being loaded: its class text.
        const ProblemKind kind = dynamic_cast<const NotABitmap*>(&e) ? ProblemKind::BadContent
                                 : path.isEmpty()                    ? ProblemKind::UnlistedFolder
                                                                     : ProblemKind::UnreadableFile;
        out.problems.push_back({kind, path.isEmpty() ? folder : path, 0,
                                QString::fromUtf8(e.what()), QStringLiteral("LoadImage "),
                                fromCp1252(className)});
    }
    return out;
}

} // namespace velko
