#pragma once
// An object of a small game tree read and classified by the document's own functions:
// the ODF reader over its include chain, then the classification into boxes and tables.

#include "document/Classifier.h"
#include "document/MainProperties.h"
#include "document/OdfReader.h"
#include "support/GameFixture.h"

#include <QDir>
#include <QFileInfo>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace velko::test {

struct ObjectReading : GameFixture {
    explicit ObjectReading(const TreeFiles& treeFiles = {}) : GameFixture(treeFiles) {}
    ObjectReading(std::initializer_list<std::pair<QString, std::string>> treeFiles)
        : ObjectReading(TreeFiles(treeFiles)) {}

    /// Reads the file (relative to the root) into OdfProps, as the load takes the entries
    /// read in place of the blank first one, and classifies them.
    void readAndClassify(const QString& relative) {
        const QString path = tree.path(relative);
        doc.OdfFolder = QFileInfo(path).path() + QDir::separator();
        read = OdfReader(app, doc.OdfFolder, QString()).read(path);
        if (!read.entries.empty())
            doc.keyLines.OdfProps = read.entries;
        if (!read.craftNameLines.empty()) {
            doc.craftNames.CraftNameLines = read.craftNameLines;
            doc.craftNames.HasCraftNameLines = true;
        }
        sorted = classifyEntries(app, doc);
    }

    /// True when the reading took every line and the file describes an object of the game.
    bool readWhole() const { return read.problems.empty() && !read.failure && sorted.isGameObject; }

    const MainField& box(std::string_view control) const {
        const int p = mainPropertyByControl(control);
        if (p < 0)
            throw std::invalid_argument(std::string(control));
        return sorted.fields[static_cast<size_t>(p)];
    }
    /// The entry a box shows, counted from 1 as the game counts them; 0 for none.
    int entryNumber(std::string_view control) const {
        const auto& entry = box(control).entry;
        return entry ? static_cast<int>(*entry) + 1 : 0;
    }

    OdfReadResult read;
    Classification sorted;
};

} // namespace velko::test
