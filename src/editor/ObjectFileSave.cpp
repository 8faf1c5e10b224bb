/*
 * Settles the form an object's file takes at a save and writes it in that form.
 * chooseObjectFileForm reads the KeepIncludeChain setting, asks the user where removed items would
 * come back through the includes, and gives the form that writeObjectFile takes; an empty result
 * means that nothing is to be written. The chain-keeping text is composed anew in both calls
 * rather than handed on, so doc must stay the same between them, or the user's answer belongs to
 * another text.
 */
#include "editor/ObjectFileSave.h"

#include "document/ChainKeepingWriter.h"
#include "document/ObjectWriter.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "game/SaveReport.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <optional>

namespace velko {
namespace {

/// The most items the question names one by one.
constexpr size_t kItemsNamed = 12;

const QString kLocation = QStringLiteral("SaveODF ");

} // namespace

QString staysInheritedQuestion(const AppState& app, const Document& doc,
                               const std::vector<OdfEntry>& items) {
    QString text = QStringLiteral("These items were removed, but the files this object "
                                  "includes still set them, and the object's own file cannot "
                                  "remove them:");
    // Long lists are cut at kItemsNamed: 15 items give 12 named ones and "and 3 more.", while
    // exactly 12 give no such last line.
    for (size_t i = 0; i < items.size() && i < kItemsNamed; ++i) {
        const OdfEntry& item = items[i];
        // An entry without a key is shown by its value alone, so that its line does not begin with
        // a bare " = ".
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

std::optional<ObjectFileForm> chooseObjectFileForm(AppState& app, const Document& doc) {
    if (!app.KeepIncludeChain)
        return ObjectFileForm::Flattened;
    std::optional<ChainKeepingText> text;
    // Composed here just to learn which removed items stay inherited; the bytes are dropped. The
    // return on failure also guards the use of text below, which is unset when composing threw.
    if (!reportFailures(app, kLocation, displayName(doc), [&] { text = writeChainKeeping(doc); }))
        return std::nullopt;
    if (text->staysInherited.empty())
        return ObjectFileForm::KeepingChain;
    // A Yes holds for the returned form alone. KeepIncludeChain stays as it is, so a later save
    // with such items asks again.
    if (!app.platform().askYesNoDefaultNo(staysInheritedQuestion(app, doc, text->staysInherited)))
        return std::nullopt;
    return ObjectFileForm::Flattened;
}

bool writeObjectFile(AppState& app, const Document& doc, ObjectFileForm form) {
    if (form == ObjectFileForm::Flattened)
        return SaveODF(app, doc);
    // The bytes are an argument of replaceObjectFile and so are complete before it starts: when
    // composing throws, the replacing has not begun.
    return reportSaveFailures(app, kLocation, displayName(doc), {},
                              [&] { replaceObjectFile(app, doc, writeChainKeeping(doc).bytes); });
}

} // namespace velko
