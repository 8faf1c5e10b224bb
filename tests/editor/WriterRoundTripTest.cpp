// Saving objects read from real files: an include chain written out as one file, and the
// round trip (load, save, load again) over whole game trees, which must keep every entry
// and every key line.

#include "WriterHarness.h"

#include "editor/ObjectEditor.h"
#include "editor/SaveObject.h"
#include "platform/FileSystem.h"
#include "support/GameTreeGenerator.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

using namespace velko;
using namespace velko::test;

namespace {

const QString kFixtures = QStringLiteral(VELKO_SOURCE_DIR "/tests/fixtures/writer");

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        writeFile(to + "/" + QDir(from).relativeFilePath(file), readFile(file));
    }
}

/// One editor window's load of an ODF given by path.
struct Loaded {
    Document doc;
    std::unique_ptr<ObjectEditor> editor;
    LoadOutcome outcome = LoadOutcome::Cancelled;

    Loaded(AppState& app, const QString& path) {
        editor = std::make_unique<ObjectEditor>(app, doc);
        outcome = editor->load(QDir::toNativeSeparators(path));
    }
    const FormState& form() const { return editor->form(); }
    bool saveable() const { return outcome == LoadOutcome::Loaded; }
};

struct Game {
    ScriptedPlatform platform;
    AppState app{platform, QString()};
    explicit Game(const QString& root) {
        app.GameRoot = QDir::toNativeSeparators(root);
        if (!app.GameRoot.endsWith(pathSeparator()))
            app.GameRoot += pathSeparator();
        app.ErrorPrefix = buildErrorPrefix();
    }
};

std::string toCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

TEST(WriterRoundTrip, includeChainIsWrittenAsOneFileWithEveryInheritedKey) {
    QTemporaryDir dir;
    copyTree(kFixtures + "/include_chain/game", dir.path());
    Game game(dir.path());
    const QString odf = dir.filePath("odf/ships/fchild.odf");
    Loaded first(game.app, odf);
    ASSERT_TRUE(first.saveable()) << game.platform.texts().join("\n").toStdString();
    // The base in odf/bases is reachable only through the subfolder search.
    ASSERT_EQ(first.editor->filesRead().size(), 3u);
    EXPECT_EQ(first.form().field("txtTooltip").text, "A quick scout");

    ASSERT_TRUE(saveObject(game.app, first.doc, first.form()));
    EXPECT_EQ(readFile(odf), toCrLf(readFile(kFixtures + "/include_chain/expected_fchild.odf")));
    EXPECT_EQ(readFile(dir.filePath("odf/bases/fmid.odf")),
              readFile(kFixtures + "/include_chain/game/odf/bases/fmid.odf"));
    EXPECT_EQ(readFile(dir.filePath("odf/ftop.odf")),
              readFile(kFixtures + "/include_chain/game/odf/ftop.odf"));
    EXPECT_EQ(QDir(dir.filePath("odf/ships")).entryList(QDir::Files), QStringList{"fchild.odf"});
    EXPECT_EQ(game.platform.texts(), QStringList{"All files successfully saved."});
}

// --- The round trip ----------------------------------------------------------------

std::string trimSpaces(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    const size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

bool isCraftNamesKey(const std::string& key) {
    return WriterDocBuilder::lower(key) == "possiblecraftnames";
}

/// The key of a key line as reading takes it, or nothing for any other line.
std::optional<std::string> keyOf(const std::string& line) {
    const std::string trimmed = trimSpaces(line);
    if (trimmed.empty() || line.rfind("//", 0) == 0 || line.find('#') != std::string::npos)
        return std::nullopt;
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return trimSpaces(std::string_view(line).substr(0, eq));
}

/// The key lines that reading takes from the files of a chain: every key line of the
/// object's own file, and those of included files whose key is not yet known.
std::multiset<std::string> inputKeys(const std::vector<QString>& chain) {
    std::multiset<std::string> keys;
    std::set<std::string> known;
    for (size_t level = 0; level < chain.size(); ++level) {
        for (const std::string& line : splitLines(readFile(chain[level]))) {
            const auto key = keyOf(line);
            if (!key || (level > 0 && known.count(*key)))
                continue;
            known.insert(*key);
            keys.insert(*key);
        }
    }
    return keys;
}

using EntryView = std::tuple<std::string, std::string, bool, std::string, bool>;

std::multiset<EntryView> entriesOf(const Document& doc) {
    std::multiset<EntryView> out;
    for (const OdfEntry& e : doc.keyLines.OdfProps)
        if (!isCraftNamesKey(e.Key))
            out.insert({e.Key, e.Value, e.IsMain, e.ValueType, e.QuoteEach});
    return out;
}

std::vector<std::tuple<std::string, std::string, int>> tableOf(const std::vector<OdfEntry>& t,
                                                               bool withLevel = false) {
    std::vector<std::tuple<std::string, std::string, int>> out;
    for (const OdfEntry& e : t)
        out.emplace_back(e.Key, e.Value, withLevel ? e.Level : 0);
    return out;
}

template <typename T> std::vector<T> sorted(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::string> namesOf(const Document& doc) {
    std::vector<std::string> out;
    if (!doc.craftNames.HasCraftNamesKey || !doc.craftNames.HasCraftNameLines)
        return out;
    // An empty names line (a line of tabs) is written as a single space, which reading
    // takes for a blank line: nothing of the names is lost with it.
    for (const std::string& l : doc.craftNames.CraftNameLines)
        if (!l.empty())
            out.push_back(l);
    return out;
}

void expectSameObject(const Loaded& a, const Loaded& b, const std::string& name) {
    const Document& x = a.doc;
    const Document& y = b.doc;
    EXPECT_EQ(entriesOf(x), entriesOf(y)) << name;
    EXPECT_EQ(tableOf(x.weapons.Weapons, true), tableOf(y.weapons.Weapons, true)) << name;
    EXPECT_EQ(sorted(tableOf(x.weapons.WeaponHardpoints)),
              sorted(tableOf(y.weapons.WeaponHardpoints)))
        << name;
    EXPECT_EQ(tableOf(x.hardpoints.Hardpoints), tableOf(y.hardpoints.Hardpoints)) << name;
    EXPECT_EQ(tableOf(x.buildMenu.BuildItems), tableOf(y.buildMenu.BuildItems)) << name;
    EXPECT_EQ(tableOf(x.sounds.Sounds), tableOf(y.sounds.Sounds)) << name;
    EXPECT_EQ(tableOf(x.misc.MiscProps), tableOf(y.misc.MiscProps)) << name;
    EXPECT_EQ(std::make_tuple(x.weapons.HasWeapons, x.hardpoints.HasHardpoints,
                              x.buildMenu.HasBuildItems, x.sounds.HasSounds, x.misc.HasMiscProps,
                              x.craftNames.HasCraftNamesKey, x.craftNames.HasCraftNamesValue),
              std::make_tuple(y.weapons.HasWeapons, y.hardpoints.HasHardpoints,
                              y.buildMenu.HasBuildItems, y.sounds.HasSounds, y.misc.HasMiscProps,
                              y.craftNames.HasCraftNamesKey, y.craftNames.HasCraftNamesValue))
        << name;
    EXPECT_EQ(x.craftNames.CraftNamesValue, y.craftNames.CraftNamesValue) << name;
    EXPECT_EQ(namesOf(x), namesOf(y)) << name;
    EXPECT_EQ(x.ObjectName, y.ObjectName) << name;
    EXPECT_EQ(x.RaceKey, y.RaceKey) << name;
    for (size_t f = 0; f < a.form().fields.size(); ++f) {
        EXPECT_EQ(a.form().fields[f].text, b.form().fields[f].text)
            << name << " " << kMainProperties[f].control;
        EXPECT_EQ(a.form().fields[f].enabled, b.form().fields[f].enabled) << name;
    }
    EXPECT_EQ(a.form().caption, b.form().caption) << name;
    EXPECT_EQ(a.form().officersLabel, b.form().officersLabel) << name;
}

/// Loads, saves and loads again every ODF below the game root (a copy); returns how many
/// objects went round. Each file gets its own bytes back afterwards, so that every object
/// is read through the chain as it was given.
int roundTripEveryOdf(const QString& root) {
    Game game(root);
    int objects = 0;
    QStringList paths;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(".odf", Qt::CaseInsensitive))
            paths << path;
    }
    sortListing(paths);
    for (const QString& path : paths) {
        const std::string name = QDir(root).relativeFilePath(path).toStdString();
        const std::string original = readFile(path);
        game.platform.messages.clear();
        Loaded first(game.app, path);
        if (!first.saveable())
            continue; // weapons, settings and broken files are never saved
        const std::multiset<std::string> keysIn = inputKeys(first.editor->filesRead());
        const bool hadCraftNames = first.doc.craftNames.HasCraftNamesKey;

        EXPECT_TRUE(saveObject(game.app, first.doc, first.form()))
            << name << ": " << game.platform.texts().join("\n").toStdString();
        std::multiset<std::string> keysOut;
        bool wroteCraftNames = false;
        for (const std::string& line : splitLines(readFile(path)))
            if (const auto key = keyOf(line)) {
                keysOut.insert(*key);
                wroteCraftNames = wroteCraftNames || *key == "possibleCraftNames";
            }
        for (const std::string& key : keysIn) {
            if (!isCraftNamesKey(key)) {
                EXPECT_GE(keysOut.count(key), keysIn.count(key)) << name << ": key " << key;
            }
        }
        EXPECT_EQ(wroteCraftNames, hadCraftNames) << name;

        Loaded second(game.app, path);
        EXPECT_TRUE(second.saveable()) << name;
        expectSameObject(first, second, name);
        writeFile(path, original);
        ++objects;
    }
    return objects;
}

TEST(WriterRoundTrip, everyObjectOfAGeneratedTreeKeepsItsEntries) {
    QTemporaryDir dir;
    const bench::GeneratedTree tree = bench::generateGameTree(dir.path(), bench::smallSize());
    EXPECT_EQ(roundTripEveryOdf(dir.path()), tree.objects.size());
}

TEST(WriterRoundTrip, everyObjectOfTheIncludeChainFixtureKeepsItsEntries) {
    QTemporaryDir dir;
    copyTree(kFixtures + "/include_chain/game", dir.path());
    EXPECT_EQ(roundTripEveryOdf(dir.path()), 1);
}

/// The demo game trees: folders below examples/ that hold an odf folder.
QStringList demoRoots() {
    QStringList roots;
    QDirIterator it(VELKO_SOURCE_DIR "/examples", QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString folder = it.next();
        if (QFileInfo(folder).fileName().compare("odf", Qt::CaseInsensitive) == 0)
            roots << QFileInfo(folder).path();
    }
    roots.removeDuplicates();
    return roots;
}

TEST(WriterRoundTrip, everyObjectOfTheDemoTreeKeepsItsEntries) {
    const QStringList roots = demoRoots();
    if (roots.isEmpty())
        GTEST_SKIP() << "no demo game tree under examples/";
    for (const QString& root : roots) {
        QTemporaryDir dir;
        copyTree(root, dir.path());
        EXPECT_GT(roundTripEveryOdf(dir.path()), 0) << root.toStdString();
    }
}

} // namespace

namespace {

// Load, save, load, save: every key line of the first load is still there, with its key
// and value. A key that begins with "//" (its line began with spaces) stays a key.
TEST(WriterRoundTrip, twoSavesKeepEveryKeyLine) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"spacedComment", "unitName = A\r\n  // note = spaced comment\r\n"},
        {"bareSlashes", "unitName=\n //="},
        {"slashesAfterTabs", "unitName = A\r\n\t// x = 1\r\n"},
    };
    for (const auto& [name, odf] : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("odf/ships/a.odf");
        writeFile(path, odf);
        Game game(dir.path());
        std::vector<std::string> firstKeys;
        for (int round = 0; round < 3; ++round) {
            Loaded loaded(game.app, path);
            ASSERT_TRUE(loaded.saveable()) << name;
            std::vector<std::string> keys;
            for (const OdfEntry& e : loaded.doc.keyLines.OdfProps)
                keys.push_back(e.Key + "=" + e.Value);
            if (round == 0)
                firstKeys = keys;
            EXPECT_EQ(keys, firstKeys) << name << " after " << round << " saves";
            if (round < 2) {
                ASSERT_TRUE(saveObject(game.app, loaded.doc, loaded.form())) << name;
            }
        }
    }
}

} // namespace
