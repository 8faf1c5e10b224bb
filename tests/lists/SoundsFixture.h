#pragma once
// A game root in a temporary folder with a sound-event table and a sounds folder, the
// platform double over a file layer that a test can make fail, and an object whose
// events name blocks of the table.

#include "document/Document.h"
#include "game/AppState.h"
#include "support/FailingFileSystem.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velko::test {

class SoundsFixture : public ::testing::Test {
protected:
    SoundsFixture() {
        app.GameRoot = QDir::toNativeSeparators(dir.path()) + QDir::separator();
        app.ErrorPrefix = kPrefix;
        doc.InitStartupVars();
        doc.ObjectName = "Meridian Class";
        doc.RaceKey = "federation";
    }

    QString gameFile(const QString& relative) const { return dir.filePath(relative); }
    void writeTable(const std::string& bytes) { writeFile(gameFile("events.dat"), bytes); }
    std::string table() const { return readFile(gameFile("events.dat")); }

    /// The object's event keys, each naming a block by its value.
    void events(const std::vector<std::pair<std::string, std::string>>& keysAndValues) {
        for (const auto& [key, value] : keysAndValues) {
            OdfEntry e;
            e.Key = key;
            e.Value = value;
            e.ValueType = "String";
            doc.Sounds.push_back(e);
        }
        doc.HasSounds = !doc.Sounds.empty();
    }

    QTemporaryDir dir;
    FailingFileSystem files;
    ScriptedPlatform platform{&files};
    AppState app{platform, dir.filePath(QStringLiteral("velko.txt"))};
    Document doc;
};

} // namespace velko::test
