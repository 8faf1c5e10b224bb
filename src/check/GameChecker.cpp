#include "check/GameChecker.h"

#include "document/Classifier.h"
#include "document/Document.h"
#include "document/MainProperties.h"
#include "document/OdfReader.h"
#include "document/OdfText.h"
#include "document/ShipImage.h"
#include "platform/Text.h"

#include <QDir>
#include <algorithm>

namespace velko {
namespace {

QString slashed(const QString& path) {
    return QDir::fromNativeSeparators(path);
}

bool isTooltipKey(const std::string& key) {
    const std::string lower = toLowerAscii(key);
    return lower == "tooltip" || lower == "verbosetooltip";
}

/// The line numbers of a category table's elements: each is the next entry of the
/// reading, in order, with its key and value (the tables keep the entries' order).
std::vector<int> lineNosOf(const std::vector<OdfEntry>& entries,
                           const std::vector<OdfEntry>& table) {
    std::vector<int> lineNos;
    size_t next = 0;
    for (const OdfEntry& element : table) {
        while (next < entries.size() &&
               (entries[next].Key != element.Key || entries[next].Value != element.Value))
            ++next;
        lineNos.push_back(next < entries.size() ? entries[next++].LineNo : 0);
    }
    return lineNos;
}

} // namespace

QString asSentence(QString text) {
    text = text.trimmed();
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

GameChecker::GameChecker(const FileSystem& disk, const QString& root)
    : m_files(disk, root), m_platform(m_files), m_app(m_platform, QString()), m_listings(m_files),
      m_lookup(m_listings, [this](const FileError& e) {
          m_platform.message(QChar(CR) + QString::fromUtf8(e.what()), QString(), MsgButtons::Ok,
                             MsgIcon::Critical);
      }) {
    m_app.GameRoot = root;
    if (!m_app.GameRoot.endsWith(u'/') && !m_app.GameRoot.endsWith(pathSeparator()))
        m_app.GameRoot += pathSeparator();
    m_rootKey = slashed(m_app.GameRoot);
}

QString GameChecker::relative(const QString& path) const {
    const QString key = slashed(path);
    return key.startsWith(m_rootKey) ? key.mid(m_rootKey.size()) : key;
}

QString GameChecker::relativeText(QString text) const {
    text.replace(QDir::toNativeSeparators(m_app.GameRoot), QString());
    text.replace(m_rootKey, QString());
    return text;
}

void GameChecker::add(Severity severity, const Place& place, const QString& object,
                      const QString& text) {
    QStringList& objects =
        m_problems[{place.file, place.line, static_cast<int>(severity), relativeText(text)}];
    if (!object.isEmpty() && !objects.contains(object))
        objects << object;
}

void GameChecker::drainReports(Severity severity, const Place& place, const QString& object) {
    for (const QString& report : m_platform.takeReports())
        add(severity, place, object, asSentence(report));
}

bool GameChecker::step(const CheckProgress& progress) {
    ++m_done;
    ++m_filesChecked;
    return !progress || progress(m_done, m_total);
}

std::optional<QString> GameChecker::sharedFile(const QString& relativePath) {
    const QString path = m_app.gamePath(relativePath);
    if (!m_files.fileExists(path))
        return std::nullopt;
    return path;
}

// Every file under odf whose name ends in ".odf" in any letter case: the files lying in
// odf itself, then those of its subfolders, depth first in listing order.
QStringList GameChecker::odfFiles() {
    QStringList all;
    try {
        for (const QString& name : m_listings.files(m_odfFolder))
            all << joinPath(m_odfFolder, name);
    } catch (const FileError& e) {
        add(Severity::Error, {relative(m_odfFolder), 0}, QString(),
            asSentence(QString::fromUtf8(e.what())));
    }
    all << m_lookup.filesBelow(m_odfFolder);
    // Folders that cannot be listed: their files are not checked.
    drainReports(Severity::Error, {relative(m_odfFolder), 0}, QString());
    QStringList odfs;
    for (const QString& path : all) {
        m_fileNames.insert(fileNameOf(path).toCaseFolded());
        if (path.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive))
            odfs << path;
    }
    return odfs;
}

CheckResult GameChecker::run(const CheckProgress& progress) {
    m_odfFolder = m_app.gamePath(QStringLiteral("odf"));
    if (!m_files.folderExists(m_odfFolder))
        throw NotAGameRoot(QStringLiteral("%1 is no game folder: it has no odf folder.")
                               .arg(QDir::toNativeSeparators(m_app.GameRoot))
                               .toStdString());
    const QStringList odfs = odfFiles();
    for (const QString& path : odfs)
        m_odfNames.insert(fileNameOf(path).toCaseFolded());

    QStringList trees;
    const QString treeFolder = m_app.gamePath(QStringLiteral("techtree"));
    if (m_files.folderExists(treeFolder)) {
        try {
            trees = m_listings.files(treeFolder);
        } catch (const FileError& e) {
            add(Severity::Error, {relative(treeFolder), 0}, QString(),
                asSentence(QString::fromUtf8(e.what())));
        }
    }
    // The ODFs, the trees, and the string, sound-event and sprite tables.
    m_total = static_cast<int>(odfs.size() + trees.size()) + 3;

    for (const QString& path : odfs) {
        checkOdf(path);
        if (!step(progress))
            return finish(true);
    }
    checkTooltips();
    if (!step(progress))
        return finish(true);
    bool going = true;
    checkTrees(progress, going);
    if (!going)
        return finish(true);
    checkSoundTable();
    if (!step(progress))
        return finish(true);
    checkSpriteTable();
    step(progress);
    return finish(false);
}

CheckResult GameChecker::finish(bool cancelled) {
    CheckResult result;
    result.cancelled = cancelled;
    result.filesChecked = m_filesChecked;
    for (const auto& [key, objects] : m_problems) {
        const auto& [file, line, severity, text] = key;
        CheckProblem problem;
        problem.severity = static_cast<Severity>(severity);
        problem.file = file;
        problem.line = line;
        problem.text = text;
        problem.object = objects.value(0);
        problem.otherObjects = std::max(0, static_cast<int>(objects.size()) - 1);
        result.problems.push_back(std::move(problem));
    }
    return result;
}

GameChecker::Place GameChecker::placeOf(const OdfReadResult& read, int lineNo) const {
    // Line numbers run on over the files of the chain, in reading order.
    int first = 0;
    for (const QString& file : read.filesRead) {
        const int count = m_files.lineCount(file);
        if (lineNo <= first + count)
            return {relative(file), lineNo - first};
        first += count;
    }
    return {relative(read.filesRead.empty() ? QString() : read.filesRead.back()), 0};
}

// The reading broke off at the last file read: at its last #include line, or, when it
// has none, at the file itself.
GameChecker::Place GameChecker::lastIncludeOf(const OdfReadResult& read) const {
    if (read.filesRead.empty())
        return {};
    const QString& file = read.filesRead.back();
    const std::vector<std::string>& lines = m_files.lines(file);
    for (size_t i = lines.size(); i > 0; --i)
        if (!lines[i - 1].starts_with("//") && containsIgnoringCase(lines[i - 1], "#include"))
            return {relative(file), static_cast<int>(i)};
    return {relative(file), 0};
}

void GameChecker::checkOdf(const QString& path) {
    const QString object = relative(path);
    const QString fileName = fileNameOf(path);
    const QString folder = path.left(path.size() - fileName.size());
    OdfReader reader(m_app, m_listings, folder, QString());
    OdfReadResult read = reader.read(path);
    drainReports(Severity::Error, {object, 0}, object);
    for (const QString& problem : read.problems)
        add(Severity::Warning, {object, 0}, object, asSentence(problem));
    if (read.failure) {
        // The reading broke off before the classification; a file that has a unitName
        // line before the break is taken for the object it would be.
        const bool named =
            std::any_of(read.entries.begin(), read.entries.end(),
                        [](const OdfEntry& e) { return toLowerAscii(e.Key) == "unitname"; });
        const Place place = read.filesRead.empty() ? Place{object, 0} : lastIncludeOf(read);
        add(Severity::Error, place, named ? object : QString(),
            asSentence(*read.failure) +
                QStringLiteral(" The editor cannot load or save the object until this is mended."));
        return;
    }

    Document doc;
    doc.InitStartupVars();
    doc.OdfPath = path;
    doc.OdfFileName = fileName;
    doc.OdfFolder = folder;
    if (!read.entries.empty())
        doc.OdfProps = read.entries;
    // The tooltips are looked up for the whole tree at once (checkTooltips).
    std::vector<Reference> tooltips;
    for (OdfEntry& entry : doc.OdfProps)
        if (isTooltipKey(entry.Key) && !entry.Value.empty()) {
            tooltips.push_back({object, placeOf(read, entry.LineNo), entry.Key, entry.Value});
            entry.Value.clear();
        }
    // Only a file with a unitName key is an object of the game; the others (weapons,
    // settings) need no classification.
    if (std::none_of(doc.OdfProps.begin(), doc.OdfProps.end(),
                     [](const OdfEntry& e) { return toLowerAscii(e.Key) == "unitname"; }))
        return;
    const Classification sorted = ClassifyEntries(m_app, doc);
    drainReports(Severity::Error, {object, 0}, object);
    if (!sorted.isGameObject)
        return;

    m_objects.push_back({path, object, toCp1252(fileName)});
    m_tooltips.insert(m_tooltips.end(), tooltips.begin(), tooltips.end());
    checkWeapons(object, read, doc.Weapons);
    checkBuildItems(object, read, doc.BuildItems);
    const std::vector<int> eventLines = lineNosOf(read.entries, doc.Sounds);
    for (size_t i = 0; i < doc.Sounds.size(); ++i)
        m_soundEvents.push_back(
            {object, placeOf(read, eventLines[i]), doc.Sounds[i].Key, doc.Sounds[i].Value});

    const std::string className =
        sorted.fields[static_cast<size_t>(mainPropertyIndex("unitname"))].text;
    const ShipImage picture = LoadImage(m_app, m_listings, doc, className);
    drainReports(Severity::Error, {object, 0}, object);
    const QString pictures = m_app.gamePath(QStringLiteral("bitmaps/AdmiralsLog/ShipImages"));
    if (picture.image.isNull() && m_files.folderExists(pictures)) {
        QString bitmap = fileName;
        bitmap.replace(QStringLiteral(".odf"), QStringLiteral(".bmp"), Qt::CaseSensitive);
        add(Severity::Warning, {object, 0}, object,
            QStringLiteral("No ship picture: %1 holds no %2 (nor one named after a basename "
                           "key), so the Admiral's Log shows none.")
                .arg(relative(pictures), bitmap));
    }
}

// The weapons editor's search: directly in odf, then below it, where only the next
// sibling folder is still compared after a level found the name.
void GameChecker::checkWeapons(const QString& object, const OdfReadResult& read,
                               const std::vector<OdfEntry>& weapons) {
    const std::vector<int> lineNos = lineNosOf(read.entries, weapons);
    for (size_t i = 0; i < weapons.size(); ++i) {
        const OdfEntry& weapon = weapons[i];
        const Place place = placeOf(read, lineNos[i]);
        const QString name = fromCp1252(weapon.Value) + QStringLiteral(".odf");
        auto cached = m_weaponFiles.constFind(name);
        if (cached == m_weaponFiles.cend())
            cached =
                m_weaponFiles.insert(name, findBelowOdf(name, SubfolderRule::NextSiblingCompared));
        drainReports(Severity::Error, place, object);
        if (!*cached) {
            add(Severity::Error, place, object,
                QStringLiteral("%1 names the weapon %2, but no folder of odf holds %3.")
                    .arg(fromCp1252(weapon.Key), fromCp1252(weapon.Value), name));
            continue;
        }
        const QString file = (*cached)->path;
        try {
            if (!firstValueOf(m_files.lines(file), "wpnName"))
                add(Severity::Warning, place, object,
                    QStringLiteral("The weapon ODF %1 named by %2 has no wpnName line, so the "
                                   "weapon has no name to show.")
                        .arg(relative(file), fromCp1252(weapon.Key)));
        } catch (const FileError& e) {
            add(Severity::Error, place, object, asSentence(QString::fromUtf8(e.what())));
        }
    }
}

// The build menu editor's search: directly in odf, then FindFile's search below it.
void GameChecker::checkBuildItems(const QString& object, const OdfReadResult& read,
                                  const std::vector<OdfEntry>& items) {
    const std::vector<int> lineNos = lineNosOf(read.entries, items);
    for (size_t i = 0; i < items.size(); ++i) {
        const OdfEntry& item = items[i];
        const Place place = placeOf(read, lineNos[i]);
        const QString name = fromCp1252(item.Value) + QStringLiteral(".odf");
        auto cached = m_buildFiles.constFind(name);
        if (cached == m_buildFiles.cend())
            cached =
                m_buildFiles.insert(name, findBelowOdf(name, SubfolderRule::LaterSiblingsCompared));
        drainReports(Severity::Error, place, object);
        if (!*cached)
            add(Severity::Error, place, object,
                QStringLiteral("%1 names the build item %2, but no folder of odf holds %3.")
                    .arg(fromCp1252(item.Key), fromCp1252(item.Value), name));
    }
}

// The search walks every folder of odf until it finds the name, so a name that no folder
// holds is known to be missing without the walk.
std::optional<FoundFile> GameChecker::findBelowOdf(const QString& name, SubfolderRule rule) {
    if (!m_fileNames.contains(name.toCaseFolded()))
        return std::nullopt;
    return m_lookup.find(m_odfFolder, name, rule);
}

bool GameChecker::isOdfName(const std::string& fileName) const {
    return m_odfNames.contains(fromCp1252(fileName).toCaseFolded());
}

CheckResult CheckGameTree(const FileSystem& disk, const QString& root,
                          const CheckProgress& progress) {
    return GameChecker(disk, root).run(progress);
}

} // namespace velko
