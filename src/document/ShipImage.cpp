// The object's picture in the Admiral's Log: a bitmap named like the ODF, else one named
// after the object's basename key.

#include "document/ObjectLoader.h"

#include "document/OdfText.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "shell/AppState.h"

#include <QDir>
#include <QImage>

namespace velko {

void ObjectLoader::LoadImage() {
    try {
        // Only a lower-case ".odf" becomes ".bmp", as the game names its pictures.
        ImageName = m_doc.OdfFileName;
        ImageName.replace(QStringLiteral(".odf"), QStringLiteral(".bmp"), Qt::CaseSensitive);
        FileSystem& fs = m_app.files();
        const QString folder = m_app.gamePath(QStringLiteral("bitmaps/AdmiralsLog/ShipImages"));
        if (!fs.folderExists(folder))
            return;
        const QStringList files = fs.listFiles(folder);
        if (showImage(folder, files))
            return;
        for (const OdfEntry& entry : m_doc.OdfProps) {
            if (toLowerAscii(entry.Key) == "basename") {
                ImageName = fromCp1252(entry.Value) + QStringLiteral(".bmp");
                BaseNameFound = true;
                // Without that bitmap either, the image stays as it was.
                showImage(folder, files);
                return;
            }
        }
        m_form.imageVisible = false;
    } catch (const FileError& e) {
        // The report names the object being loaded: its class text.
        m_app.ReportHandledError(QStringLiteral("LoadImage "),
                                 fromCp1252(m_form.field("txtClass").text),
                                 QString::fromUtf8(e.what()));
    }
}

bool ObjectLoader::showImage(const QString& folder, const QStringList& files) {
    for (const QString& file : files) {
        if (file.compare(ImageName, Qt::CaseInsensitive) != 0)
            continue;
        const QString path = joinPath(folder, file);
        const std::string bytes = m_app.files().readBytes(path);
        QImage image;
        if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                static_cast<int>(bytes.size())))
            throw FileError(QStringLiteral("The picture cannot be read: %1 is not a valid bitmap.")
                                .arg(QDir::toNativeSeparators(path)));
        m_form.image = image;
        m_form.imageVisible = true;
        ImageFound = true;
        return true;
    }
    return false;
}

} // namespace velko
