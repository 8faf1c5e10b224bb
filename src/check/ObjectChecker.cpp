/*
 * Checks one ODF at a time: it reads the file with its include chain, turns what went wrong into
 * findings, classifies the entries, and then looks up the weapons, build items and ship picture
 * the object names. Tooltips and sound events are only collected with their places, for a lookup
 * outside this class. The helpers add to m_out, which belongs to the check in progress, so checks
 * on one checker must not overlap. Search results are kept by file name from one object to the
 * next, together with the folder failures met on the way.
 */
#include "check/ObjectChecker.h"

#include "document/Classifier.h"
#include "document/Document.h"
#include "document/MainProperties.h"
#include "document/OdfReader.h"
#include "document/OdfText.h"
#include "document/ShipImage.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"

#include <QDir>
#include <algorithm>

namespace velko {
namespace {

// Picks the entries that checkFile sets aside before the classification.
bool isTooltipKey(const std::string& key) {
    return equalsIgnoringCase(key, "tooltip") || equalsIgnoringCase(key, "verbosetooltip");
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

/// The kind of a reading's failure, with what it names.
void setKind(Finding& found, const IncludeFailure& cause, const QString& failure) {
    switch (cause.kind) {
    case IncludeFailure::Kind::NotFound:
        found.kind = CheckKind::IncludeNotFound;
        break;
    case IncludeFailure::Kind::Cycle:
        found.kind = CheckKind::IncludeCycle;
        break;
    case IncludeFailure::Kind::Outside:
        found.kind = CheckKind::IncludeOutside;
        break;
    case IncludeFailure::Kind::None:
        // No include is to blame here, so the finding carries the failure's own sentence as its
        // value and leaves the key as it was; the other kinds carry the including file and the
        // name it asked for.
        found.kind = CheckKind::ObjectUnreadable;
        found.value = asSentence(failure);
        return;
    }
    found.key = cause.includer;
    found.value = cause.named;
}

} // namespace

// A folder that cannot be listed during a search does not stop the search's caller: its message is
// put into m_listingFailures, where takeListingFailures picks it up after the search.
ObjectChecker::ObjectChecker(CachedFileSystem& files, const QString& gameRoot,
                             const QSet<QString>& fileNames, const QSet<QString>& toldFailures)
    : m_files(files), m_view(files), m_platform(m_view), m_app(m_platform, QString()),
      m_listings(m_view), m_lookup(m_listings, gameRoot,
                                   [this](const QString&, const FileError& e) {
                                       m_listingFailures << QString::fromUtf8(e.what());
                                   }),
      m_paths(gameRoot), m_fileNames(fileNames), m_toldFailures(toldFailures) {
    m_app.GameRoot = gameRoot;
    m_odfFolder = m_app.gamePath(QStringLiteral("odf"));
    m_pictures = shipImageFolder(m_app);
}

void ObjectChecker::add(Finding found) {
    m_out.findings.push_back(std::move(found));
}

// The swap leaves the member empty, so the next search collects only its own failures.
QStringList ObjectChecker::takeListingFailures() {
    QStringList failures;
    failures.swap(m_listingFailures);
    return failures;
}

void ObjectChecker::addReports(const QStringList& reports, const Place& place,
                               const QString& object) {
    // The told failures are compared in their raw wording, before asSentence changes it; the same
    // holds in addProblem.
    for (const QString& report : reports)
        if (!m_toldFailures.contains(report))
            add({Severity::Error, place, object, asSentence(report), CheckKind::Unreadable});
}

void ObjectChecker::addProblems(const Problems& problems, const Place& place,
                                const QString& object) {
    for (const Problem& p : problems)
        addProblem(p, place, object);
}

void ObjectChecker::addProblem(const Problem& problem, const Place& place, const QString& object) {
    if (m_toldFailures.contains(problem.description))
        return;
    // A file or folder that cannot be read is known by its kind alone; what a reader could
    // not take of a file's contents, by its reason.
    const QString text = asSentence(problem.description);
    if (problem.kind == ProblemKind::BadContent)
        add({Severity::Error, place, object, text, CheckKind::UnreadableContent, QString(), text});
    else
        add({Severity::Error, place, object, text, CheckKind::Unreadable});
}

// Many findings name the same few files, so each relative path is worked out once. The reference
// points into the cache: copy it before a later call, which may insert.
const QString& ObjectChecker::relativeOf(const QString& file) const {
    auto it = m_relativePaths.constFind(file);
    if (it == m_relativePaths.cend())
        it = m_relativePaths.insert(file, m_paths.relative(file));
    return *it;
}

Place ObjectChecker::placeOf(const OdfReadResult& read, int lineNo) const {
    // Line numbers run on over the files of the chain, in reading order.
    int first = 0;
    for (const QString& file : read.filesRead) {
        const int count = m_files.lineCount(file);
        if (lineNo <= first + count)
            return {relativeOf(file), lineNo - first};
        first += count;
    }
    return {relativeOf(read.filesRead.empty() ? QString() : read.filesRead.back()), 0};
}

// The reading broke off at the last file read: at its last #include line, or, when it
// has none, at the file itself.
Place ObjectChecker::lastIncludeOf(const OdfReadResult& read) const {
    if (read.filesRead.empty())
        return {};
    const QString& file = read.filesRead.back();
    const CachedFileSystem::Lines lines = m_files.lines(file);
    // Counting down from size() to 1 makes i the 1-based line number at once and keeps the
    // unsigned index from wrapping below zero. Lines that begin with // are passed over.
    for (size_t i = lines->size(); i > 0; --i)
        if (!(*lines)[i - 1].starts_with("//") && containsIgnoringCase((*lines)[i - 1], "#include"))
            return {relativeOf(file), static_cast<int>(i)};
    return {relativeOf(file), 0};
}

// The caller gets a result for the file even when a reader throws. That result holds the one
// CheckFailed finding; what had been gathered in m_out by then is not passed on.
OdfFindings ObjectChecker::check(const QString& path) {
    try {
        return checkFile(path);
    } catch (const std::exception& e) {
        // What a reader did not expect stops the check of this file only.
        OdfFindings found;
        found.findings.push_back(
            {Severity::Error,
             {m_paths.relative(path), 0},
             QString(),
             asSentence(QStringLiteral("The file cannot be checked: %1").arg(e.what())),
             CheckKind::CheckFailed});
        return found;
    }
}

OdfFindings ObjectChecker::checkFile(const QString& path) {
    // Starts empty, because the add functions append to it; each return below moves it out to the
    // caller.
    m_out = OdfFindings();
    const QString object = m_paths.relative(path);
    const QString fileName = fileNameOf(path);
    // Cutting off only the name leaves the closing separator on the folder.
    const QString folder = path.left(path.size() - fileName.size());
    OdfReader reader(m_app, m_listings, folder, QString());
    // The parsed files and the include searches outlive this reader, so that they can serve the
    // next ODF too.
    reader.useParsedFiles(m_files);
    reader.useIncludeSearches(m_includeSearches);
    OdfReadResult read = reader.read(path);
    // The searches' problems at the #include lines that made them, the lines that could not
    // be taken at themselves.
    for (size_t i = 0; i < read.searchProblems.size(); ++i)
        addProblem(read.searchProblems[i], placeOf(read, read.searchProblemLines[i]), object);
    // problemLines runs beside problems, one line number for each, as searchProblemLines does for
    // searchProblems. These are warnings, since the reading went on after them.
    for (size_t i = 0; i < read.problems.size(); ++i) {
        const QString text = asSentence(read.problems[i]);
        add({Severity::Warning, placeOf(read, read.problemLines[i]), object, text,
             CheckKind::IncludeEmpty, QString(), text});
    }
    if (read.failure) {
        // The reading broke off before the classification; a file that has a unitName
        // line before the break is taken for the object it would be.
        const auto name =
            std::find_if(read.entries.rbegin(), read.entries.rend(),
                         [](const OdfEntry& e) { return equalsIgnoringCase(e.Key, "unitname"); });
        const bool named = name != read.entries.rend();
        if (named)
            m_out.objectClass = ObjectClass{object, fromCp1252(name->Value)};
        // When not even the first file was read there is no include line to point at, so the
        // finding stands at the ODF itself.
        const Place place = read.filesRead.empty() ? Place{object, 0} : lastIncludeOf(read);
        Finding found{Severity::Error, place, named ? object : QString(),
                      asSentence(*read.failure) +
                          QStringLiteral(" The editor cannot load or save the object until this "
                                         "is mended.")};
        setKind(found, read.failureCause, *read.failure);
        add(std::move(found));
        return std::move(m_out);
    }

    Document doc;
    doc.InitStartupVars();
    doc.OdfPath = path;
    doc.OdfFileName = fileName;
    doc.OdfFolder = folder;
    // Moves the entries away, so from here on they are read from doc; read is still needed for its
    // filesRead, by which placeOf finds the lines.
    if (!read.entries.empty())
        doc.keyLines.OdfProps = std::move(read.entries);
    // The tooltips are looked up for the whole tree at once (checkTooltips).
    std::vector<Reference> tooltips;
    for (OdfEntry& entry : doc.keyLines.OdfProps)
        if (isTooltipKey(entry.Key) && !entry.Value.empty()) {
            tooltips.push_back({object, placeOf(read, entry.LineNo), entry.Key, entry.Value});
            // The value is copied into the reference first and the entry itself stays, so the
            // order and line numbers of the entries do not change. As this comes before the
            // classification, the tables and the entries hold the same values when lineNosOf
            // compares them.
            entry.Value.clear();
        }
    // Only a file with a unitName key is an object of the game; the others (weapons,
    // settings) need no classification.
    if (std::none_of(doc.keyLines.OdfProps.begin(), doc.keyLines.OdfProps.end(),
                     [](const OdfEntry& e) { return equalsIgnoringCase(e.Key, "unitname"); }))
        return std::move(m_out);
    // Must come before the checks below, which work on the weapon, build item and sound tables of
    // doc.
    const Classification sorted = classifyEntries(m_app, doc);
    addProblems(sorted.problems, {object, 0}, object);
    if (!sorted.isGameObject)
        return std::move(m_out);

    // Set only once the entries have proved to be a game object's; the tooltips gathered above are
    // likewise handed over only here.
    m_out.object = GameObject{path, object, gameFileBytes(fileName)};
    m_out.objectClass = ObjectClass{
        object, fromCp1252(sorted.fields[static_cast<size_t>(mainPropertyIndex("unitname"))].text)};
    m_out.tooltips = std::move(tooltips);
    checkWeapons(object, read, doc.keyLines.OdfProps, doc.weapons.Weapons);
    checkBuildItems(object, read, doc.keyLines.OdfProps, doc.buildMenu.BuildItems);
    // The events are passed on with their places and not looked up here.
    const std::vector<int> eventLines = lineNosOf(doc.keyLines.OdfProps, doc.sounds.Sounds);
    for (size_t i = 0; i < doc.sounds.Sounds.size(); ++i)
        m_out.soundEvents.push_back({object, placeOf(read, eventLines[i]), doc.sounds.Sounds[i].Key,
                                     doc.sounds.Sounds[i].Value});

    checkPicture(object, doc,
                 sorted.fields[static_cast<size_t>(mainPropertyIndex("unitname"))].text);
    return std::move(m_out);
}

void ObjectChecker::checkPicture(const QString& object, const Document& doc,
                                 const std::string& className) {
    const ShipImage picture = LoadImage(m_app, m_listings, m_pictures, doc, className);
    addProblems(picture.problems, {object, 0}, object);
    // Without the pictures folder every object would get this warning, so a missing picture is
    // told only when the folder is there.
    if (picture.image.isNull() && m_files.folderExists(m_pictures)) {
        QString bitmap = doc.OdfFileName;
        // Only the lower-case ending is exchanged: ship.odf gives ship.bmp. The result is used for
        // the message alone, as LoadImage has done its search already.
        bitmap.replace(QStringLiteral(".odf"), QStringLiteral(".bmp"), Qt::CaseSensitive);
        add({Severity::Warning,
             {object, 0},
             object,
             QStringLiteral("No ship picture: %1 holds no %2 (nor one named after a basename "
                            "key), so the Admiral's Log shows none.")
                 .arg(m_paths.relative(m_pictures), bitmap),
             CheckKind::PictureMissing});
    }
}

// The weapons editor's search: directly in odf, then below it, where only the next
// sibling folder is still compared after a level found the name.
void ObjectChecker::checkWeapons(const QString& object, const OdfReadResult& read,
                                 const std::vector<OdfEntry>& entries,
                                 const std::vector<OdfEntry>& weapons) {
    const std::vector<int> lineNos = lineNosOf(entries, weapons);
    for (size_t i = 0; i < weapons.size(); ++i) {
        const OdfEntry& weapon = weapons[i];
        const Place place = placeOf(read, lineNos[i]);
        const QString name = fromCp1252(weapon.Value) + QStringLiteral(".odf");
        // Cached by the name as written, so many objects with the same weapon cost one search and
        // one look into its file. The reports are taken right after the search and kept with the
        // result, so that each later line naming the weapon tells them as well.
        auto cached = m_weaponFiles.constFind(name);
        if (cached == m_weaponFiles.cend()) {
            WeaponFile searched = weaponFile(name);
            searched.reports = takeListingFailures();
            cached = m_weaponFiles.insert(name, std::move(searched));
        }
        addReports(cached->reports, place, object);
        // At most one of these findings is added for a line, the first that applies: not found,
        // not readable, no name. An empty value is searched for as .odf like any other name and
        // only gets its own wording.
        if (!cached->found) {
            add({Severity::Error, place, object,
                 weapon.Value.empty()
                     ? QStringLiteral("%1 has an empty value, so it names no weapon ODF.")
                           .arg(fromCp1252(weapon.Key))
                     : QStringLiteral("%1 names the weapon %2, but no folder of odf holds %3.")
                           .arg(fromCp1252(weapon.Key), fromCp1252(weapon.Value), name),
                 CheckKind::WeaponNotFound, fromCp1252(weapon.Key), fromCp1252(weapon.Value)});
        } else if (!cached->readFailure.isEmpty()) {
            add({Severity::Error, place, object, cached->readFailure, CheckKind::Unreadable});
        } else if (!cached->named) {
            const QString weaponOdf = m_paths.relative(cached->found->path);
            add({Severity::Warning, place, object,
                 QStringLiteral("The weapon ODF %1 named by %2 has no wpnName line, so the "
                                "weapon has no name to show.")
                     .arg(weaponOdf, fromCp1252(weapon.Key)),
                 CheckKind::WeaponUnnamed, fromCp1252(weapon.Key), weaponOdf});
        }
    }
}

ObjectChecker::WeaponFile ObjectChecker::weaponFile(const QString& name) {
    WeaponFile weapon;
    weapon.found = findBelowOdf(name, SubfolderRule::NextSiblingCompared);
    if (!weapon.found)
        return weapon;
    try {
        // A file that is found but cannot be read becomes part of the cached result. Left to fly,
        // the exception would end in check and cost the object all its other findings.
        weapon.named = firstValueOf(*m_files.lines(weapon.found->path), "wpnName").has_value();
    } catch (const FileError& e) {
        weapon.readFailure = asSentence(QString::fromUtf8(e.what()));
    }
    return weapon;
}

// The build menu editor's search: directly in odf, then FindFile's search below it.
void ObjectChecker::checkBuildItems(const QString& object, const OdfReadResult& read,
                                    const std::vector<OdfEntry>& entries,
                                    const std::vector<OdfEntry>& items) {
    const std::vector<int> lineNos = lineNosOf(entries, items);
    for (size_t i = 0; i < items.size(); ++i) {
        const OdfEntry& item = items[i];
        const Place place = placeOf(read, lineNos[i]);
        const QString name = fromCp1252(item.Value) + QStringLiteral(".odf");
        // Kept apart from m_weaponFiles because the two searches follow different subfolder rules,
        // so the same name may lead to different results. Only whether the file is found matters
        // here; its contents are not read.
        auto cached = m_buildFiles.constFind(name);
        if (cached == m_buildFiles.cend()) {
            BuildFile searched{findBelowOdf(name, SubfolderRule::LaterSiblingsCompared), {}};
            searched.reports = takeListingFailures();
            cached = m_buildFiles.insert(name, std::move(searched));
        }
        addReports(cached->reports, place, object);
        if (!cached->found)
            add({Severity::Error, place, object,
                 item.Value.empty()
                     ? QStringLiteral("%1 has an empty value, so it names no build item ODF.")
                           .arg(fromCp1252(item.Key))
                     : QStringLiteral("%1 names the build item %2, but no folder of odf holds %3.")
                           .arg(fromCp1252(item.Key), fromCp1252(item.Value), name),
                 CheckKind::BuildItemNotFound, fromCp1252(item.Key), fromCp1252(item.Value)});
    }
}

// The search walks every folder of odf until it finds the name, so a name that no folder
// holds is known to be missing without the walk.
std::optional<FoundFile> ObjectChecker::findBelowOdf(const QString& name, SubfolderRule rule) {
    // m_fileNames must hold the folded name of every file below odf, or a file that exists would
    // be told as missing. One spelling that is held is enough to make the walk worthwhile. When
    // none is, no folder is listed, so no listing failures arise either.
    bool held = false;
    DiskSpellings(name).forEach([&](const QString& spelling) {
        held = held || m_fileNames.contains(foldedName(spelling));
    });
    if (!held)
        return std::nullopt;
    return m_lookup.find(m_odfFolder, name, rule);
}

} // namespace velko
