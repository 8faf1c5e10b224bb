// The check reads each object through the run's parsed files; what it reads must be what
// the editor's own reading of the object's files gives, chain, line numbers, problems
// and failures included.

#include "CheckFixture.h"

#include "check/CachedFileSystem.h"
#include "document/IncludeSearches.h"
#include "document/OdfReader.h"
#include "game/AppState.h"
#include "platform/FileSystem.h"
#include "platform/WindowlessPlatform.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

/// Everything a reading gives, one text per item, the problems of its searches included.
std::vector<std::string> reading(FileSystem& files, const QString& root, const QString& path,
                                 const ParsedOdfSource* parsed,
                                 IncludeSearches* searches = nullptr) {
    WindowlessPlatform platform(files);
    AppState app(platform, QString());
    app.GameRoot = root;
    const QString folder = QFileInfo(path).path() + u'/';
    OdfReader reader(app, folder, QStringLiteral("the object"));
    if (parsed)
        reader.useParsedFiles(*parsed);
    if (searches)
        reader.useIncludeSearches(*searches);
    const OdfReadResult r = reader.read(path);
    std::vector<std::string> out;
    for (const OdfEntry& e : r.entries)
        out.push_back("[" + e.Key + "]=[" + e.Value + "] raw [" + e.RawValue + "] L" +
                      std::to_string(e.Level) + " N" + std::to_string(e.LineNo));
    for (const std::string& line : r.craftNameLines)
        out.push_back("name [" + line + "]");
    for (const QString& file : r.filesRead)
        out.push_back("file " + file.toStdString());
    for (const QString& problem : r.problems)
        out.push_back("problem " + problem.toStdString());
    if (r.failure)
        out.push_back("failure " + r.failure->toStdString());
    for (const Problem& p : r.searchProblems)
        out.push_back("search problem " + p.description.toStdString());
    return out;
}

TEST(ParsedFilesReading, readsEveryOdfOfTheCheckFixtureAndTheDemoAsTheEditorDoes) {
    for (const QString& root : {fixtureTree(), demoTree()}) {
        FileSystem disk;
        CachedFileSystem cached(disk, root);
        QDirIterator it(root + QStringLiteral("odf"), {QStringLiteral("*.odf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int odfs = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            SCOPED_TRACE(path.toStdString());
            const std::vector<std::string> asEditor = reading(disk, root, path, nullptr);
            EXPECT_FALSE(asEditor.empty());
            // Twice: from the parsed files as they are made, then as they are kept.
            EXPECT_EQ(reading(cached, root, path, &cached), asEditor);
            EXPECT_EQ(reading(cached, root, path, &cached), asEditor);
            ++odfs;
        }
        EXPECT_GT(odfs, 10);
    }
}

// As the check reads them: one thread's searches shared by all of its objects, which take
// the includes resolved for the objects before them; and a frozen layer, whose files are
// parsed anew for each reader and must live as long as what it read.
TEST(ParsedFilesReading, readsAsTheEditorDoesWithSharedSearchesAndAFrozenLayer) {
    for (const QString& root : {fixtureTree(), demoTree()}) {
        FileSystem disk;
        CachedFileSystem cached(disk, root);
        CachedFileSystem frozen(disk, root);
        frozen.setFrozen(true);
        IncludeSearches searches;
        IncludeSearches frozenSearches;
        QDirIterator it(root + QStringLiteral("odf"), {QStringLiteral("*.odf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            SCOPED_TRACE(path.toStdString());
            const std::vector<std::string> asEditor = reading(disk, root, path, nullptr);
            EXPECT_EQ(reading(cached, root, path, &cached, &searches), asEditor);
            EXPECT_EQ(reading(cached, root, path, &cached, &searches), asEditor);
            EXPECT_EQ(reading(frozen, root, path, &frozen, &frozenSearches), asEditor);
        }
    }
}

} // namespace
