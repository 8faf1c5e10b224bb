#pragma once
// A small game tree in a temporary folder for the wizard, the platform double around it,
// and complete drafts to finish.

#include "game/AppState.h"
#include "support/FailingFileSystem.h"
#include "support/ScriptedPlatform.h"
#include "wizard/WizardDraft.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace velko::test {

/// The sprite table the fixture tree starts with.
inline const std::string kOldSprites = "@tmaterial=interface\r\n@reference=256\r\n"
                                       "fcruisew1\twf_fcruise\t0\t0\t128\t128\r\n";

/// What a user enters for a ship: names, class, race, type and the sprite values; every
/// wireframe row the same, as the wizard advises.
struct DraftInput {
    QString odf = QStringLiteral("galaxy");
    QString wireframe = QStringLiteral("wf_gal");
    QString build = QStringLiteral("bb_gal");
    QString className = QStringLiteral("Galaxy");
    QString race = QStringLiteral("Federation");
    ObjectKind kind = ObjectKind::Ship;
    QString type = QStringLiteral("Light Cruiser");
};

inline WizardDraft makeDraft(const DraftInput& in = {}) {
    WizardDraft d;
    d.texts[kOdfNameBox] = in.odf;
    d.texts[kWireframeTargaBox] = in.wireframe;
    d.texts[kBuildTargaBox] = in.build;
    d.texts[kClassBox] = in.className;
    const QString row[kValuesPerRow] = {"0", "0", "64", "64"};
    for (int r = 0; r < kWireframeRows; ++r)
        for (int v = 0; v < kValuesPerRow; ++v)
            d.texts[static_cast<size_t>(wireframeBox(r, v))] = row[v];
    d.texts[kWireframeReferenceBox] = QStringLiteral("256");
    const QString button[kValuesPerRow] = {"64", "0", "32", "32"};
    for (int v = 0; v < kValuesPerRow; ++v)
        d.texts[static_cast<size_t>(buildButtonBox(v))] = button[v];
    d.texts[kBuildReferenceBox] = QStringLiteral("128");
    d.race = static_cast<int>(raceEntries().indexOf(in.race));
    d.kind = in.kind;
    if (!in.type.isEmpty())
        d.shipType = static_cast<int>(shipTypeEntries().indexOf(in.type));
    return d;
}

class WizardTree : public ::testing::Test {
protected:
    WizardTree() {
        app.GameRoot = QDir::toNativeSeparators(dir.path()) + QDir::separator();
        app.ErrorPrefix = QStringLiteral("ERR|");
        QDir(dir.path()).mkpath(QStringLiteral("odf/ships"));
        QDir(dir.path()).mkpath(QStringLiteral("odf/stations"));
        write(QStringLiteral("sprites/gui_global.spr"), kOldSprites);
    }

    QString path(const QString& relative) const {
        return QDir::toNativeSeparators(dir.filePath(relative));
    }
    void write(const QString& relative, const std::string& bytes) {
        writeFile(dir.filePath(relative), bytes);
    }
    std::string read(const QString& relative) const { return readFile(dir.filePath(relative)); }
    bool exists(const QString& relative) const { return QFileInfo::exists(dir.filePath(relative)); }
    /// Every file of the tree with its bytes.
    std::map<QString, std::string> snapshot() const {
        std::map<QString, std::string> found;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            found[QDir(dir.path()).relativeFilePath(file)] = readFile(file);
        }
        return found;
    }
    /// What the sprite table gained.
    std::string appended() const {
        const std::string now = read(QStringLiteral("sprites/gui_global.spr"));
        EXPECT_EQ(now.substr(0, kOldSprites.size()), kOldSprites);
        return now.substr(std::min(now.size(), kOldSprites.size()));
    }

    QTemporaryDir dir;
    FailingFileSystem files;
    ScriptedPlatform platform{&files};
    AppState app{platform, QString()};
};

} // namespace velko::test
