#pragma once
// A small game in a temporary folder with a techtree folder, the platform double and the
// document of an object opened as ship.odf ("Falcon Class").

#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace velko::test {

class TreeFixture : public ::testing::Test, protected GameFixture {
protected:
    TreeFixture() {
        doc.OdfFileName = QStringLiteral("ship.odf");
        doc.ObjectName = "Falcon Class";
        tree.addFolder(QStringLiteral("techtree"));
        tree.addFolder(QStringLiteral("odf"));
    }

    QString gameFile(const QString& relative) const { return tree.path(relative); }
    void write(const QString& relative, const std::string& bytes) {
        writeFile(gameFile(relative), bytes);
    }
    void treeFile(const QString& name, const std::string& bytes) {
        write("techtree/" + name, bytes);
    }
    std::string treeBytes(const QString& name) const {
        return readFile(gameFile("techtree/" + name));
    }
    /// The one record of the collection for this tree file.
    TechTree& record(const QString& fileName) {
        for (TechTree& t : doc.trees.TechTrees)
            if (t.FileName == fileName)
                return t;
        throw std::logic_error("no record for " + fileName.toStdString());
    }
};

} // namespace velko::test
