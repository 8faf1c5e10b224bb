#include "wizard/NewObjectFiles.h"

#include "game/AppState.h"
#include "game/BackupSet.h"
#include "platform/FileNames.h"
#include "platform/Text.h"

#include <QDir>

namespace velko {

namespace {

const QString kSpriteTable = QStringLiteral("sprites/gui_global.spr");
const std::string kRule = "#" + std::string(46, '-');

std::string bytes(const QString& text) {
    return toCp1252(text);
}

std::string quoted(const QString& text) {
    return "\"" + bytes(text) + "\"";
}

/// One sprite line: the sprite's name, its Targa and the four values, TAB between them.
std::string spriteRow(const QString& sprite, const QString& targa,
                      const std::array<const QString*, kValuesPerRow>& values) {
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

QString odfNotWrittenText(const QString& fileName, const QString& reason) {
    return QStringLiteral("VelKO could not write your new file, %1:").arg(fileName) + cr() +
           reason + cr() + cr() +
           QStringLiteral("Nothing was added to the sprite table. Make sure the game's odf "
                          "folder can be written to, then click Finish again.");
}

QString spritesNotWrittenText(const QString& fileName, const QString& table,
                              const QString& reason) {
    return QStringLiteral("VelKO has written your new file, %1, but could not add its lines to "
                          "the global sprite table %2:")
               .arg(fileName, shownPath(table)) +
           cr() + reason + cr() + cr() +
           QStringLiteral("The sprite table is unchanged. Add the wireframe and build button "
                          "lines of your new object to it before you play it. VelKO will now "
                          "open the new file in the editor.");
}

/// The file of that name in folder, in any letter case, as on Windows.
bool existsIgnoringCase(const FileSystem& fs, const QString& folder, const QString& name) {
    if (!fs.folderExists(folder))
        return false;
    const QString found = fs.findEntryIgnoringCase(folder, name);
    return !found.isEmpty() && fs.fileExists(joinPath(folder, found));
}

} // namespace

std::vector<std::string> newOdfLines(const WizardDraft& draft) {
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
    std::vector<std::string> lines = {
        "",
        kRule,
        "#Added by VelKO " + bytes(now),
        "#Wireframe and build button for " + bytes(draft.className()),
        "",
        "@tmaterial=interface",
        "@reference=" + bytes(draft.texts[kWireframeReferenceBox]),
    };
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
    if (existsIgnoringCase(fs, folder, fileName)) {
        platform.critical(QStringLiteral("This object already exists!"));
        return std::nullopt;
    }

    // The ODF is complete before the sprite table is touched; a new file never replaces
    // one that appeared in the meantime.
    const QString path = QDir::toNativeSeparators(joinPath(folder, fileName));
    const QString table = app.gamePath(kSpriteTable);
    // One backup folder for the creation: the sprite table is appended to where it lies,
    // so it is copied; the new ODF is listed as created, so a restore removes it.
    QString backup;
    if (app.Backups) {
        try {
            backup = writeBackup(app, BackupCommand::Wizard, {{table, true}, {path, false, true}});
        } catch (const std::exception& e) {
            platform.critical(backupFailureText(app,
                                                QStringLiteral("The new object was not created"),
                                                QString::fromUtf8(e.what())));
            return std::nullopt;
        }
    }
    try {
        if (!fs.folderExists(folder))
            fs.createFolder(folder);
        fs.writeNewFile(path, joinLinesCrLf(newOdfLines(draft)));
    } catch (const FileError& e) {
        platform.critical(odfNotWrittenText(fileName, QString::fromUtf8(e.what())));
        // Nothing was changed, so nothing is to be restored.
        try {
            if (!backup.isEmpty())
                removeBackup(app, backup);
        } catch (const FileError&) {
        }
        return std::nullopt;
    }
    try {
        if (fs.fileExists(table)) {
            fs.resetAttributes(table);
        } else {
            const QString sprites = folderOf(table);
            if (!fs.folderExists(sprites))
                fs.createFolder(sprites);
        }
        fs.appendToFile(table, joinLinesCrLf(spriteBlockLines(draft, platform.nowText())));
    } catch (const FileError& e) {
        // The new ODF stays: it is the user's object now, and finishing again would only
        // find it existing. The editor opens on it.
        platform.critical(spritesNotWrittenText(fileName, table, QString::fromUtf8(e.what())));
        return path;
    }

    try {
        if (app.Backups)
            pruneBackups(app);
    } catch (const FileError&) {
        // Old backups go at the next save.
    }
    platform.info(successText(draft));
    return path;
}

} // namespace velko
