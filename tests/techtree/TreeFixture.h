#pragma once
// A small game in a temporary folder with a techtree folder, the platform double and the
// document of an object opened as ship.odf ("Falcon Class").

#include "document/Document.h"
#include "game/AppState.h"
#include "support/FailingFileSystem.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace velko::test {

class TreeFixture : public ::testing::Test {
protected:
    TreeFixture() {
        app.GameRoot = QDir::toNativeSeparators(dir.path()) + QDir::separator();
        app.ErrorPrefix = kPrefix;
        doc.InitStartupVars();
        doc.OdfFileName = QStringLiteral("ship.odf");
        doc.ObjectName = "Falcon Class";
        QDir().mkpath(dir.filePath(QStringLiteral("techtree")));
        QDir().mkpath(dir.filePath(QStringLiteral("odf")));
    }

    QString gameFile(const QString& relative) const { return dir.filePath(relative); }
    void write(const QString& relative, const std::string& bytes) {
        writeFile(gameFile(relative), bytes);
    }
    void tree(const QString& name, const std::string& bytes) { write("techtree/" + name, bytes); }
    std::string treeBytes(const QString& name) const {
        return readFile(gameFile("techtree/" + name));
    }
    /// The one record of the collection for this tree file.
    TechTree& record(const QString& fileName) {
        for (TechTree& t : doc.TechTrees)
            if (t.FileName == fileName)
                return t;
        throw std::logic_error("no record for " + fileName.toStdString());
    }

    QTemporaryDir dir;
    FailingFileSystem files;
    ScriptedPlatform platform{&files};
    AppState app{platform, dir.filePath(QStringLiteral("velko.txt"))};
    Document doc;
};

} // namespace velko::test
