/*
 * Turns a finished WizardDraft into the text of a new ODF and a block for the global sprite table,
 * and puts both on disk. The text builders only return strings; createNewObject does the file
 * work. It begins a transaction, refuses a name already in use, registers both files, prepares,
 * stages their contents and commits, in that order. Every failure is shown to the user and gives
 * an empty result.
 */
#include "wizard/NewObjectFiles.h"

#include "game/AppState.h"
#include "game/BackupSet.h"
#include "game/Transaction.h"
#include "platform/FileNames.h"
#include "platform/Text.h"

#include <QDir>

namespace velko {

namespace {

const QString kSpriteTable = QStringLiteral("sprites/gui_global.spr");
// One '#' and 46 dashes, 47 characters in all; the line opens and closes each sprite block.
const std::string kRule = "#" + std::string(46, '-');

std::string bytes(const QString& text) {
    return toCp1252(text);
}

// A double quote inside the text is not escaped, so the text must come without one.
std::string quoted(const QString& text) {
    return "\"" + bytes(text) + "\"";
}

/// One sprite line: the sprite's name, its Targa and the four values, TAB between them.
std::string spriteRow(const QString& sprite, const QString& targa,
                      const std::array<const QString*, kValuesPerRow>& values) {
    // Each value brings its own TAB in front, so the row ends without one: the name "b_galaxy",
    // the Targa "gbtn" and the values 0, 0, 64, 64 give six fields and five TABs.
    std::string row = bytes(sprite) + '\t' + bytes(targa);
    for (const QString* value : values)
        row += '\t' + bytes(*value);
    return row;
}

QString cr() {
    return QString(QChar(CR));
}

QString successText(const WizardDraft& draft) {
    return QStringLiteral("VelKO has successfully added several lines at the end of ") +
           QStringLiteral("the global sprite table for your new object.") + cr() + cr() +
           QStringLiteral("VelKO has also succeeded in writing your new file, ") + draft.odfName() +
           QStringLiteral(".odf.") + cr() + cr() + QStringLiteral("VelKO will now open ") +
           QStringLiteral("this file in the editor.") + cr() + cr() +
           QStringLiteral("You will need to add ") +
           QStringLiteral("hardpoints before it is playable.");
}

// Both names go into one call of arg, which fills %1 and %2 together; a "%2" inside a file name is
// therefore not taken for a placeholder. The reason is added with + and keeps its percent signs
// too.
QString notCreatedText(const QString& fileName, const QString& table, const QString& reason) {
    return QStringLiteral("VelKO could not create your new file, %1, and its lines in the global "
                          "sprite table %2:")
               .arg(fileName, shownPath(table)) +
           cr() + reason + cr() + cr() +
           QStringLiteral("Nothing was written: neither the new file nor the sprite table was "
                          "changed. Make sure the game's odf and sprites folders can be written "
                          "to, then click Finish again.");
}

/// The file of that name in folder, in any letter case, as on Windows.
bool existsIgnoringCase(const FileSystem& fs, const QString& folder, const QString& name) {
    // A missing folder cannot hold the file, and createNewObject makes the folder later.
    if (!fs.folderExists(folder))
        return false;
    const QString found = fs.findEntryIgnoringCase(folder, name);
    // The entry is tested under its own spelling, and a folder of that name does not count as the
    // file.
    return !found.isEmpty() && fs.fileExists(joinPath(folder, found));
}

} // namespace

std::vector<std::string> newOdfLines(const WizardDraft& draft) {
    // A station has one fixed base file, while the base file of a ship depends on the chosen ship
    // type.
    const QString include = draft.kind == ObjectKind::Station
                                ? QStringLiteral("station.odf")
                                : typeInclude(draft.shipTypeText()) + QStringLiteral(".odf");
    return {
        "#include " + quoted(include),
        "",
        "unitname=" + quoted(draft.className()),
        "race=" + quoted(raceValue(draft.raceText())),
    };
}

std::vector<std::string> spriteBlockLines(const WizardDraft& draft, const QString& now) {
    // The block is put together in five parts: 7 lines here, 5 wireframe rows, 3 lines that start
    // the build button's part, its 1 row and 4 closing lines, which makes 20.
    std::vector<std::string> lines = {
        "",
        kRule,
        "#Added by VelKO " + bytes(now),
        "#Wireframe and build button for " + bytes(draft.className()),
        "",
        "@tmaterial=interface",
        "@reference=" + bytes(draft.texts[kWireframeReferenceBox]),
    };
    // Rows count from 0 but sprite names from 1: for "galaxy", row 0 gives "galaxyw1" and row 4
    // "galaxyw5". ObjectWizard::labelRows shows the same names, so the two must change together.
    for (int row = 0; row < kWireframeRows; ++row)
        lines.push_back(spriteRow(draft.odfName() + QStringLiteral("w%1").arg(row + 1),
                                  draft.wireframeTarga(),
                                  {&draft.wireframe(row, 0), &draft.wireframe(row, 1),
                                   &draft.wireframe(row, 2), &draft.wireframe(row, 3)}));
    lines.insert(lines.end(), {"", "@tmaterial=default",
                               "@reference=" + bytes(draft.texts[kBuildReferenceBox])});
    lines.push_back(spriteRow(QStringLiteral("b_") + draft.odfName(), draft.buildTarga(),
                              {&draft.buildButton(0), &draft.buildButton(1), &draft.buildButton(2),
                               &draft.buildButton(3)}));
    lines.insert(lines.end(), {kRule, "", "", ""});
    return lines;
}

QString odfSubfolder(const WizardDraft& draft) {
    return draft.kind == ObjectKind::Station ? QStringLiteral("odf/stations")
                                             : QStringLiteral("odf/ships");
}

std::optional<QString> createNewObject(AppState& app, const WizardDraft& draft) {
    FileSystem& fs = app.files();
    Platform& platform = app.platform();
    const QString folder = app.gamePath(odfSubfolder(draft));
    const QString fileName = draft.odfName() + QStringLiteral(".odf");
    // The new ODF and the sprite table are one transaction: both are written, or neither.
    Transaction transaction(app, BackupCommand::Wizard);
    try {
        // Nothing has been registered or staged yet, so a failure here can simply leave the
        // function.
        transaction.begin();
    } catch (const FileError& e) {
        platform.critical(
            backupFailureText(app, QStringLiteral("The new object was not created"), e));
        return std::nullopt;
    } catch (const std::runtime_error& e) {
        platform.critical(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    if (!transaction.mendMessage().isEmpty())
        platform.info(transaction.mendMessage());
    // The look into the folder comes after begin, so that it sees the files as begin left them.
    if (existsIgnoringCase(fs, folder, fileName)) {
        platform.critical(QStringLiteral("This object already exists!"));
        return std::nullopt;
    }

    // create and stage below must name the file alike, so both use this one string, which is also
    // the result.
    const QString path = QDir::toNativeSeparators(joinPath(folder, fileName));
    const QString table = app.gamePath(kSpriteTable);
    try {
        if (!fs.folderExists(folder))
            fs.createFolder(folder);
        // The sprite table is written whole through a temporary, never appended to in
        // place; its last line gets its line end first.
        std::string sprites;
        if (fs.fileExists(table)) {
            fs.resetAttributes(table);
            // The old content is taken as raw bytes and goes back unchanged in front of the new
            // block, whatever its encoding.
            sprites = fs.readBytes(table);
            // The block starts with an empty line. Without this step that line would only end the
            // table's last row, and no blank line would stand between old and new. An empty table
            // needs nothing.
            if (!sprites.empty() && sprites.back() != '\n' && sprites.back() != '\r')
                sprites += "\r\n";
            transaction.replace(table, table + QStringLiteral(".tmp"));
        } else {
            // With no table yet, sprites stays empty and the new table will hold just this block.
            const QString spriteFolder = folderOf(table);
            if (!fs.folderExists(spriteFolder))
                fs.createFolder(spriteFolder);
            transaction.create(table);
        }
        sprites += joinLinesCrLf(spriteBlockLines(draft, platform.nowText()));
        transaction.create(path, true);
        // Both files are registered by now, one through replace or create above and the other
        // through create; their contents are staged only after this call.
        transaction.prepare();
        transaction.stage(path, joinLinesCrLf(newOdfLines(draft)));
        transaction.stage(table, sprites);
        transaction.commit();
    } catch (const UnfinishedCommit& e) {
        // This case has its own handler because notCreatedText promises that nothing was written,
        // which an unfinished commit does not bear out.
        platform.critical(QString::fromUtf8(e.what()));
        return std::nullopt;
    } catch (const FileError& e) {
        platform.critical(notCreatedText(fileName, table, QString::fromUtf8(e.what())));
        return std::nullopt;
    }
    platform.info(successText(draft));
    transaction.done();
    return path;
}

} // namespace velko
