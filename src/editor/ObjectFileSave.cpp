#include "editor/ObjectFileSave.h"

#include "document/ChainKeepingWriter.h"
#include "document/ObjectWriter.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <optional>

namespace velko {
namespace {

/// The most items the question names one by one.
constexpr size_t kItemsNamed = 12;

} // namespace

QString staysInheritedQuestion(const AppState& app, const Document& doc,
                               const std::vector<OdfEntry>& items) {
    QString text = QStringLiteral("These items were removed, but the files this object "
                                  "includes still set them, and the object's own file cannot "
                                  "remove them:");
    for (size_t i = 0; i < items.size() && i < kItemsNamed; ++i) {
        const OdfEntry& item = items[i];
        const QString shown = item.Key.empty() ? fromCp1252(item.Value)
                                               : fromCp1252(item.Key) + QStringLiteral(" = ") +
                                                     fromCp1252(item.Value);
        text += CR + shown + QStringLiteral(" (") + inheritedNote(doc.Chain, item, app.GameRoot) +
                QStringLiteral(")");
    }
    if (items.size() > kItemsNamed)
        text += CR + QStringLiteral("and %1 more.").arg(items.size() - kItemsNamed);
    text += CR;
    text += CR + QStringLiteral("Save this object as one flattened file instead, without its "
                                "#include line and with every inherited key copied in? No "
                                "cancels the save.");
    return text;
}

std::string plannedObjectBytes(const AppState& app, const Document& doc) {
    if (!app.KeepIncludeChain)
        return joinLinesCrLf(writeOdfLines(doc));
    return writeChainKeeping(doc).bytes;
}

bool saveObjectFile(AppState& app, Document& doc) {
    if (!app.KeepIncludeChain)
        return SaveODF(app, doc);
    const QString location = QStringLiteral("SaveODF ");
    std::optional<ChainKeepingText> text;
    if (!reportFailures(app, location, displayName(doc), [&] { text = writeChainKeeping(doc); }))
        return false;
    if (!text->staysInherited.empty()) {
        if (!app.platform().askYesNoDefaultNo(
                staysInheritedQuestion(app, doc, text->staysInherited)))
            return false;
        return SaveODF(app, doc);
    }
    return reportFailures(app, location, displayName(doc), [&] {
        if (doc.DocPath.isEmpty())
            throw FileError(QStringLiteral("The object has no file to be saved to."));
        app.files().replaceSafely(doc.DocPath, text->bytes, doc.DocPath + QStringLiteral(".mod"));
    });
}

} // namespace velko
