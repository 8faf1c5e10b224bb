/*
 * Checks the files that all objects share and matches them with what the ODFs refer to. The work
 * has two stages: checkSharedFiles reads the trees, sound blocks, sprite table and string table,
 * needing the ODF file names but no checked object, and leaves its results in members. Once the
 * objects are gathered, checkTooltips, checkTreeEntries and checkSoundEvents compare those members
 * with the references found in the ODFs. These three are const and return their findings, so that
 * they can run side by side while the caller adds the results in a fixed order.
 */
#include "check/GameChecker.h"

#include "check/StringTableIndex.h"
#include "document/OdfText.h"
#include "document/TechTree.h"
#include "lists/EventTableGrammar.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "techtree/TreeEntryReader.h"

#include <algorithm>
#include <future>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

namespace velko {

namespace {

// Paths relative to the game root. For the string and sound-event tables they also serve as the
// place of the finding when the table is missing and there is no found path to show.
const QString kStringTable = QStringLiteral("dynamic_localized_strings.h");
const QString kEventTable = QStringLiteral("events.dat");
const QString kSpriteTable = QStringLiteral("sprites/gui_global.spr");

QString text(std::string_view bytes) {
    return fromCp1252(bytes);
}

/// An ODF name in lower case, as text(name).toLower() has it, in UTF-8; names in ASCII
/// letters, nearly all of them, are folded without the conversion.
std::string folded(const std::string& name) {
    if (std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; }))
        return toLowerAscii(name);
    // The result is UTF-8 while name is in code page 1252, so a folded name may be compared with
    // other folded names but not with raw bytes from a file.
    return text(name).toLower().toStdString();
}

/// Whether the sound file name, as the table names it, is one of the files, each given as
/// foldedName has it.
bool soundFileNamed(const QSet<QString>& files, const QString& name) {
    bool found = false;
    // One name may have several spellings on disk; a single one among the files is enough, and
    // once it is found the remaining spellings are no longer looked up.
    DiskSpellings(name).forEach(
        [&](const QString& spelling) { found = found || files.contains(foldedName(spelling)); });
    return found;
}

} // namespace

// Leaves one of three states for checkTooltips: no path when the table is missing, a path without
// lines but with a failure text when it cannot be read, or a path with lines. Nothing is reported
// here, because a bad table matters to the report only if some object has a tooltip.
void GameChecker::readStringTable() {
    m_stringTable = sharedFile(kStringTable);
    if (!m_stringTable)
        return;
    try {
        m_stringTableLines = m_files.lines(*m_stringTable);
    } catch (const FileError& e) {
        m_stringTableFailure = QString::fromUtf8(e.what());
    }
}

// Needs readStringTable to have run and every ODF to be gathered. A missing or unreadable table
// gives one finding for the whole table instead of one for each tooltip.
std::vector<Finding> GameChecker::checkTooltips() const {
    std::vector<Finding> out;
    if (m_tooltips.empty())
        return out;
    if (!m_stringTable) {
        out.push_back(
            {Severity::Error,
             {kStringTable, 0},
             QString(),
             QStringLiteral("The string table is missing, so no tooltip identifier can be "
                            "looked up; %1 tooltips show their identifiers.")
                 .arg(m_tooltips.size()),
             CheckKind::StringTableMissing});
        return out;
    }
    const QString table = relative(*m_stringTable);
    if (!m_stringTableLines) {
        out.push_back({Severity::Error,
                       {table, 0},
                       QString(),
                       m_stringTableFailure + QStringLiteral(" No tooltip can be looked up."),
                       CheckKind::StringTableUnreadable,
                       QString(),
                       m_stringTableFailure});
        return out;
    }
    // Each identifier is looked up once, however many objects use it. For the tooltips A, B, A the
    // list is A, B with the positions 0 and 1, and the third tooltip reads result 0 again.
    std::vector<std::string> identifiers;
    std::unordered_map<std::string, size_t> positions;
    for (const Reference& tooltip : m_tooltips)
        if (positions.emplace(tooltip.value, identifiers.size()).second)
            identifiers.push_back(tooltip.value);
    // The results are taken by position, so lookUp has to answer in the order of identifiers.
    const std::vector<TooltipFound> found =
        StringTableIndex(*m_stringTableLines).lookUp(identifiers);
    for (const Reference& tooltip : m_tooltips) {
        const TooltipFound& lookup = found[positions.at(tooltip.value)];
        // A failure is placed at the line of the string table, while an identifier that is not
        // found is placed at the ODF line that names it. Objects sharing a failing identifier give
        // the same place and text, which add() joins into one problem listing them all. The
        // failure is tested first, so that a line that exists but cannot be read is not told as
        // absent.
        if (!lookup.failure.empty())
            out.push_back(
                {Severity::Error,
                 {table, lookup.failedLine},
                 tooltip.object,
                 QStringLiteral("The line for the tooltip identifier %1 %2, so the editor "
                                "shows the identifier instead of its text.")
                     .arg(text(tooltip.value), text(lookup.failure)),
                 CheckKind::StringTableLine,
                 QString(),
                 text(tooltip.value)});
        else if (lookup.text.empty())
            out.push_back(
                {Severity::Warning, tooltip.place, tooltip.object,
                 QStringLiteral("The %1 identifier %2 is not in %3, so the game shows the "
                                "identifier itself.")
                     .arg(text(tooltip.key), text(tooltip.value), table),
                 CheckKind::TooltipNotFound, text(tooltip.key), text(tooltip.value)});
    }
    return out;
}

// The trees, the sound blocks and the sprite table each on a thread of their own when
// parallel; what they found is added in that order, so that the report is the same either
// way.
void GameChecker::checkSharedFiles(const QString& treeFolder, const QStringList& trees,
                                   bool parallel) {
    // A deferred job runs inside its get() on this thread, so without parallel the same code below
    // does the work one job after another.
    const std::launch policy = parallel ? std::launch::async : std::launch::deferred;
    std::vector<std::future<TreeFindings>> treeJobs;
    // The jobs hold references to treeFolder and to the names in trees; both outlive them, since
    // every job is collected before this method returns.
    for (const QString& name : trees)
        treeJobs.push_back(
            std::async(policy, [this, &treeFolder, &name] { return checkTree(treeFolder, name); }));
    auto sounds = std::async(policy, [this] { return checkSoundBlocks(); });
    auto sprites = std::async(policy, [this] { return checkSpriteTable(); });
    // Done on this thread while the jobs, if parallel, are running. It only fills the members that
    // checkTooltips reads later.
    readStringTable();
    // Collected in the order of trees and not as the jobs end, which keeps the order of
    // m_treeEntries, and with it the report, the same from run to run.
    for (std::future<TreeFindings>& job : treeJobs) {
        TreeFindings found = job.get();
        add(found.findings);
        // Set for a tree that could not be read as well: the tree exists, so checkTreeEntries must
        // not say that there is none.
        m_haveTrees = true;
        std::move(found.entries.begin(), found.entries.end(), std::back_inserter(m_treeEntries));
    }
    add(sounds.get());
    add(sprites.get());
}

// Every entry line of the tree is read by the tree reader as the dependencies editor of
// the object it names would read it.
GameChecker::TreeFindings GameChecker::checkTree(const QString& folder, const QString& name) const {
    TreeFindings out;
    const QString path = joinPath(folder, name);
    const QString file = relative(path);
    // Stays empty when reading throws; the method then returns with that one finding and no
    // entries.
    CachedFileSystem::Lines lines;
    try {
        lines = m_files.lines(path);
    } catch (const FileError& e) {
        out.findings.push_back({Severity::Error,
                                {file, 0},
                                QString(),
                                asSentence(QString::fromUtf8(e.what())),
                                CheckKind::Unreadable});
        return out;
    }
    for (size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        // An entry's name runs to its first blank; the reader decides whether the line
        // is an entry at all.
        const size_t blank = line.find_first_of(" \t");
        // A line that begins with a blank has no name, and one without a blank has nothing after
        // its name, so neither is handed to the reader.
        if (blank == 0 || blank == std::string::npos)
            continue;
        // A fresh record for each line, so that its LineNo and PreReqs can come from this line
        // alone.
        TechTree record;
        record.FileName = name;
        // The reader looks for the entry of one object, so it is given the name that the line
        // itself starts with.
        TreeEntryReader reader(record, line.substr(0, blank));
        const int lineNumber = static_cast<int>(i) + 1;
        reader.ParseLineAt(lineNumber, line);
        // LineNo still unset after the parse means that the reader did not take the line for an
        // entry.
        if (record.LineNo == kNoEntryLine)
            continue;
        TreeEntry entry{{file, lineNumber}, line.substr(0, blank), record.PreReqs, {}};
        // Kept with the entry and not reported yet, because the object the entry belongs to is
        // known only when checkTreeEntries has the objects.
        entry.problems = reader.problems();
        out.entries.push_back(std::move(entry));
    }
    return out;
}

// Runs over the entries of all trees together, in three steps: what is wrong with each entry
// itself, then its prerequisites, then the objects that no entry names. It needs m_treeEntries and
// m_haveTrees from checkSharedFiles and the complete m_objects.
std::vector<Finding> GameChecker::checkTreeEntries() const {
    std::vector<Finding> out;
    const std::vector<TreeEntry>& entries = m_treeEntries;
    const bool haveTrees = m_haveTrees;
    // The trees name objects by their ODF file names; the game opens the files in any
    // letter case, the editor matches an object's own entry exactly.
    std::unordered_map<std::string, QString> objectsFolded;
    std::unordered_set<std::string> objectsExact;
    // Objects in different folders may share a file name; the folded map then keeps the one
    // gathered last, and its path is the one shown for the entry.
    for (const GameObject& object : m_objects) {
        objectsFolded.insert_or_assign(folded(object.fileName), object.relative);
        objectsExact.insert(object.fileName);
    }
    std::unordered_set<std::string> named;
    for (const TreeEntry& entry : entries) {
        // Collected over every tree, so an entry in a single tree is enough for an object to count
        // as named.
        named.insert(entry.name);
        const auto found = objectsFolded.find(folded(entry.name));
        const QString object = found == objectsFolded.end() ? QString() : found->second;
        for (const TreeProblem& problem : entry.problems)
            out.push_back(
                {Severity::Error, entry.place, object,
                 asSentence(problem.description) +
                     QStringLiteral(" The dependencies editor cannot show this entry whole."),
                 CheckKind::TreeEntryUnreadable, object, asSentence(problem.reason)});
        // isOdfName knows every ODF file, objectsFolded only those that are objects. An entry
        // naming an ODF that is no object therefore passes both tests: the file is there, and
        // there is no object whose letters could differ. With the file Ship.odf of an object, the
        // entry "ship.odf" is found by the folded name but not by the exact one, and gets the
        // warning about letters.
        if (!isOdfName(entry.name))
            out.push_back(
                {Severity::Warning, entry.place, QString(),
                 QStringLiteral("The tree names %1, but no folder of odf holds that file.")
                     .arg(text(entry.name)),
                 CheckKind::TreeEntryNotFound, QString(), text(entry.name)});
        else if (!object.isEmpty() && !objectsExact.contains(entry.name))
            out.push_back(
                {Severity::Warning, entry.place, object,
                 QStringLiteral("The tree names %1 in other letters than the file %2, so the "
                                "editor does not take this entry for the object's.")
                     .arg(text(entry.name), object),
                 CheckKind::TreeEntryLetters, QString(), text(entry.name)});
        // A prerequisite is looked up among the objects, not among the ODF files, so an ODF that
        // is no object does not satisfy it. Letter case does not matter here, and an empty name is
        // passed over.
        for (const std::string& preReq : entry.preReqs) {
            if (preReq.empty() || objectsFolded.contains(folded(preReq)))
                continue;
            out.push_back(
                {Severity::Error, entry.place, object,
                 QStringLiteral("The prerequisite %1 of %2 names no object of the game, so "
                                "%2 can never be built in this tree.")
                     .arg(text(preReq), text(entry.name)),
                 CheckKind::PrerequisiteNotFound, text(entry.name), text(preReq)});
        }
    }
    // Without a tree every object would be reported below as standing in none; one warning for the
    // folder replaces them all, and none is given when there are no objects either.
    if (!haveTrees) {
        if (!m_objects.empty())
            out.push_back(
                {Severity::Warning,
                 {QStringLiteral("techtree"), 0},
                 QString(),
                 QStringLiteral("There is no tech tree, so the game lets no object be built."),
                 CheckKind::NoTechTree});
        return out;
    }
    for (const GameObject& object : m_objects)
        if (!named.contains(object.fileName))
            out.push_back(
                {Severity::Warning,
                 {object.relative, 0},
                 object.relative,
                 QStringLiteral("%1 stands in no tech tree, so no game mode lets it be built.")
                     .arg(text(object.fileName)),
                 CheckKind::ObjectInNoTree,
                 QString(),
                 text(object.fileName)});
    return out;
}

// Leaves its outcome to checkSoundEvents in members: m_eventTableMissing when there is no table,
// m_eventHeaders unset when the table cannot be read, and m_eventHeaders set, perhaps empty, when
// it was read through.
std::vector<Finding> GameChecker::checkSoundBlocks() {
    std::vector<Finding> out;
    const std::optional<QString> table = sharedFile(kEventTable);
    if (!table) {
        m_eventTableMissing = true;
        return out;
    }
    const QString file = relative(*table);
    CachedFileSystem::Lines lines;
    try {
        lines = m_files.lines(*table);
    } catch (const FileError& e) {
        out.push_back({Severity::Error,
                       {file, 0},
                       QString(),
                       asSentence(QString::fromUtf8(e.what())),
                       CheckKind::Unreadable});
        return out;
    }
    m_eventTable = file;

    // Every file of the sounds folder and its subfolders, by its name ignoring case.
    const QString sounds = m_app.gamePath(QStringLiteral("sounds"));
    // Stays empty when there is no sounds folder, so that every sound the table names is then told
    // as not found.
    QSet<QString> soundFiles;
    if (m_files.folderExists(sounds)) {
        QStringList all;
        // The folder's own files are listed here because filesBelow gives those of its subfolders.
        // A failure is reported and the subfolders are still tried.
        try {
            for (const QString& name : m_listings.files(sounds))
                all << name;
        } catch (const FileError& e) {
            out.push_back({Severity::Error,
                           {relative(sounds), 0},
                           QString(),
                           asSentence(QString::fromUtf8(e.what())),
                           CheckKind::Unreadable});
        }
        // A folder below that cannot be listed is told at itself by the lookup; the
        // sounds in it count as missing.
        for (const QString& path : m_lookup.filesBelow(sounds))
            all << fileNameOf(path);
        for (const QString& name : all)
            soundFiles.insert(foldedName(name));
    }

    for (size_t header = 0; header < lines->size(); ++header) {
        // A line holding an opening brace starts a block; all others are passed over here, the
        // body lines being read by the inner loop.
        if ((*lines)[header].find('{') == std::string::npos)
            continue;
        const size_t count = blockLineCount(*lines, header);
        for (size_t i = header + 1; i < header + count; ++i) {
            const int lineNumber = static_cast<int>(i) + 1;
            std::optional<SoundLine> sound;
            try {
                sound = parseSoundLine(normaliseBodyLine((*lines)[i]));
            } catch (const EventTableError& e) {
                out.push_back({Severity::Error,
                               {file, lineNumber},
                               QString(),
                               QStringLiteral("%1 The sounds editor keeps this block as it stands "
                                              "and refuses to edit it.")
                                   .arg(QString::fromUtf8(e.what())),
                               CheckKind::SoundLineUnreadable,
                               QString(),
                               QString::fromUtf8(e.what())});
                // Only this line is given up; the rest of the block is still checked.
                continue;
            }
            // A body line may parse well and still name no sound, in which case there is no file
            // to look for.
            if (!sound)
                continue;
            const QString name = text(sound->name);
            // A name with a separator is a path from the sounds folder and must exist just there:
            // "ships\hum.wav" is looked for as "ships/hum.wav". A bare "hum.wav" is accepted in
            // the folder or any subfolder that could be listed.
            const bool found = name.contains(u'\\') || name.contains(u'/')
                                   ? m_files.fileExists(m_listings.resolve(
                                         sounds, QString(name).replace(u'\\', u'/')))
                                   : soundFileNamed(soundFiles, name);
            if (!found)
                out.push_back({Severity::Warning,
                               {file, lineNumber},
                               QString(),
                               QStringLiteral("The sound file %1 is not in the sounds folder "
                                              "or below it, so the game plays nothing here.")
                                   .arg(name),
                               CheckKind::SoundFileNotFound,
                               QString(),
                               name});
        }
    }
    // Set last, since its being set is what tells checkSoundEvents that the table was read.
    m_eventHeaders = indexHeaders(*lines);
    return out;
}

// Needs checkSoundBlocks to have finished and every ODF to be gathered. Without a single sound
// event nothing is said, not even that the table is missing.
std::vector<Finding> GameChecker::checkSoundEvents() const {
    std::vector<Finding> out;
    if (m_soundEvents.empty())
        return out;
    if (m_eventTableMissing) {
        out.push_back(
            {Severity::Error,
             {kEventTable, 0},
             QString(),
             QStringLiteral("The sound-event table is missing, so none of the %1 sound events "
                            "of the objects has a sound.")
                 .arg(m_soundEvents.size()),
             CheckKind::SoundTableMissing});
        return out;
    }
    // An unreadable table has been reported.
    if (!m_eventHeaders)
        return out;
    // headerKeyOfEvent brings the event's value into the form that indexHeaders used for its keys;
    // the two must agree, or blocks that exist would be told as missing.
    for (const Reference& event : m_soundEvents)
        if (!m_eventHeaders->contains(headerKeyOfEvent(event.value)))
            out.push_back(
                {Severity::Warning, event.place, event.object,
                 event.value.empty()
                     ? QStringLiteral("%1 has an empty value, so it names no sound block: the "
                                      "event has no sound and the sounds editor cannot add one.")
                           .arg(text(event.key))
                     : QStringLiteral("%1 names the sound block %2, which %3 does not have, so "
                                      "the event has no sound and the sounds editor cannot add "
                                      "one.")
                           .arg(text(event.key), text(event.value), m_eventTable),
                 CheckKind::SoundBlockNotFound, text(event.key), text(event.value)});
    return out;
}

// The sprite table names an object's wireframes "<odf name>w1" to "w5" and its build
// button "b_<odf name>", as the new object wizard appends them. A name with all five
// wireframes is an object's.
std::vector<Finding> GameChecker::checkSpriteTable() const {
    std::vector<Finding> out;
    const std::optional<QString> table = sharedFile(kSpriteTable);
    // A missing sprite table is no finding; there are simply no entries to compare.
    if (!table)
        return out;
    const QString file = relative(*table);
    CachedFileSystem::Lines lines;
    try {
        lines = m_files.lines(*table);
    } catch (const FileError& e) {
        out.push_back({Severity::Error,
                       {file, 0},
                       QString(),
                       asSentence(QString::fromUtf8(e.what())),
                       CheckKind::Unreadable});
        return out;
    }
    struct Entries {
        int firstLine = 0;
        /// Which of the wireframes w1 to w5 there are, one bit each.
        unsigned wireframes = 0;
    };
    // Names in the order they first appear, because the map has no order of its own and the
    // findings should follow the table.
    std::vector<std::string> order;
    std::unordered_map<std::string, Entries> objects;
    for (size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        const size_t end = line.find_first_of(" \t");
        // Passes over lines with no first field, lines with nothing after it, and those starting
        // with "#" or "@".
        if (end == 0 || end == std::string::npos || line.starts_with('#') || line.starts_with('@'))
            continue;
        // Lower case joins entries of one object written in different letters, and the prefix and
        // suffix tests below then need only one form.
        const std::string field = toLowerAscii(std::string_view(line).substr(0, end));
        std::string name;
        unsigned wireframe = 0;
        // The button prefix is tested before the suffix, so "b_shipw1" is the button of "shipw1"
        // and not a wireframe. The length tests here and below keep a bare "b_" or "w1" from
        // giving an empty name.
        if (field.starts_with("b_") && field.size() > 2) {
            name = field.substr(2);
        } else if (field.size() > 2 && field[field.size() - 2] == 'w' && field.back() >= '1' &&
                   field.back() <= '5') {
            name = field.substr(0, field.size() - 2);
            // "shipw3" gives the name "ship" and the bit 1 << 2, which is 4. All five give 1 + 2 +
            // 4 + 8 + 16 = 31, the 0x1f asked for below, whatever their order and however often
            // one is repeated.
            wireframe = 1u << (field.back() - '1');
        } else {
            continue;
        }
        auto [it, made] = objects.try_emplace(name);
        // The first line may be that of the button or of a wireframe, whichever comes first; the
        // finding points there.
        if (made) {
            it->second.firstLine = static_cast<int>(i) + 1;
            order.push_back(name);
        }
        // A button adds no bit, so a button entry alone never leads to a finding.
        it->second.wireframes |= wireframe;
    }
    for (const std::string& name : order) {
        const Entries& entries = objects.at(name);
        // An object has all five wireframes; other pictures may end in w1 by chance.
        if (entries.wireframes == 0x1f && !isOdfName(name + ".odf"))
            out.push_back({Severity::Warning,
                           {file, entries.firstLine},
                           QString(),
                           QStringLiteral("The wireframe and build button entries of %1 belong "
                                          "to %1.odf, which no folder of odf holds; remove them "
                                          "or restore the object.")
                               .arg(text(name)),
                           CheckKind::SpriteEntriesOrphaned,
                           QString(),
                           text(name)});
    }
    return out;
}

} // namespace velko
