/*
 * Carries one object from its file into the boxes and back out through the save. load() has to run
 * first: it resets the shared document, reads the chosen file and lets PopulateForm() fill the
 * boxes, and the outcome it leaves in m_outcome then governs activation, saving, the questions and
 * recovery. Boxes refer to their entries by index into OdfProps, which is why lines are added and
 * taken back here only at its end. Commands answer with a Next step and leave the closing and
 * opening of windows to the caller. Copies taken after a good load are the baseline for
 * recoveryRecord().
 */
#include "editor/ObjectEditor.h"

#include "document/OdfReader.h"
#include "document/RaceAdaptation.h"
#include "document/ShipImage.h"
#include "editor/RecoveryParts.h"
#include "editor/SaveObject.h"
#include "editor/SavePlan.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "game/RestoreLastSave.h"
#include "lists/SoundEvents.h"
#include "platform/FileNames.h"
#include "platform/Text.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <exception>
#include <string>

namespace velko {

namespace {

const QString kLoadLocation = QStringLiteral("ViewODF / Form_Load");

} // namespace

ObjectEditor::ObjectEditor(AppState& app, Document& doc) : m_app(app), m_doc(doc) {}

LoadOutcome ObjectEditor::load(const std::optional<QString>& file) {
    m_doc.InitStartupVars();
    m_form = FormState();
    m_filesRead.clear();
    m_skipCloseConfirm = false;
    m_recovered = false;
    try {
        // m_outcome is set on each way out of load(), since activate() and closeHandling() decide
        // by it alone whether the window may stay and whether to ask.
        if (!chooseFile(file))
            return m_outcome = LoadOutcome::Cancelled;
    } catch (const FileError& e) {
        m_app.ReportHandledError(kLoadLocation, QString(), QString::fromUtf8(e.what()));
        return m_outcome = LoadOutcome::Broken;
    }

    // The reader and what it keeps for the reading go before the classification.
    OdfReadResult read =
        OdfReader(m_app, m_doc.OdfFolder, fromCp1252(m_doc.ObjectName)).read(m_doc.OdfPath);
    // After the reset the tables hold one blank element, which the first line read
    // takes the place of.
    if (!read.entries.empty())
        m_doc.keyLines.OdfProps = std::move(read.entries);
    if (!read.craftNameLines.empty()) {
        m_doc.craftNames.CraftNameLines = std::move(read.craftNameLines);
        m_doc.craftNames.HasCraftNameLines = true;
    }
    // Filled in before the failure check below, so a load that breaks off still knows its files
    // and showsAnyOf() can match them against a backup.
    m_filesRead = std::move(read.filesRead);
    m_doc.Chain.files = m_filesRead;
    m_doc.Chain.ownFile = std::move(read.ownFile);
    m_doc.Chain.includedAsRead = std::move(read.includedAsRead);
    m_doc.Chain.hidden = std::move(read.hidden);
    m_doc.Chain.includedNameLines = std::move(read.includedNameLines);
    m_doc.OdfAsRead = read.objectFileAsRead;
    // Problems are reported ahead of the failure check, so those found before a break are still
    // told.
    reportProblems(m_app, read.searchProblems);
    for (const QString& problem : read.problems)
        m_app.ReportHandledError(QStringLiteral("ParseLine - likely integer overflow"), QString(),
                                 problem);
    if (read.failure) {
        // Entries read so far stay, but nothing is classified and nothing may be saved.
        m_app.ReportHandledError(kLoadLocation, QString(), *read.failure);
        return m_outcome = LoadOutcome::Broken;
    }

    m_outcome = PopulateForm();
    if (m_outcome == LoadOutcome::Loaded) {
        // The chain is completed before m_doc is copied, so the baseline holds the same chain data
        // as the live document. Lines that AddToODF() appends later lie at or beyond readEntries:
        // with 40 entries loaded, the first added one has index 40.
        m_doc.Chain.readEntries = m_doc.keyLines.OdfProps.size();
        m_doc.Chain.loadedNames = m_doc.craftNames;
        m_doc.Chain.complete = true;
        m_asLoaded = m_doc;
        m_formAsLoaded = m_form;
    }
    return m_outcome;
}

bool ObjectEditor::chooseFile(const std::optional<QString>& file) {
    if (file) {
        m_doc.OdfPath = *file;
        m_doc.OdfFileName = fileNameOf(*file);
    } else {
        const auto choice = m_app.platform().openFile(
            QStringLiteral("Open Object"),
            QStringLiteral("Object Definition Files (*.odf) | *.odf"), m_app.gamePath("odf"));
        if (!choice)
            return false;
        m_doc.OdfPath = choice->path;
        m_doc.OdfFileName = choice->fileName;
    }
    // The object's file is made writable before it is read, so that a read-only copy can
    // be saved later.
    FileSystem& fs = m_app.files();
    // Checked before the attributes are touched. The FileError is caught in load(), which reports
    // it and ends as Broken.
    if (!fs.fileExists(m_doc.OdfPath))
        throw FileError(QStringLiteral("File not found: %1").arg(shownPath(m_doc.OdfPath)));
    fs.resetAttributes(m_doc.OdfPath);
    m_doc.DocPath = m_doc.OdfPath;
    // The folder is the path without the file name and keeps its closing separator:
    // C:\odf\ship.odf has 15 characters and ship.odf has 8, so the first 7 stay, C:\odf\. The
    // lower bound of 0 matters because left() with a negative count would give back the whole
    // path.
    const qsizetype folderLength =
        std::max<qsizetype>(0, m_doc.OdfPath.size() - m_doc.OdfFileName.size());
    m_doc.OdfFolder = m_doc.OdfPath.left(folderLength);
    return true;
}

LoadOutcome ObjectEditor::PopulateForm() {
    bool isGameObject = false;
    const bool broken =
        !reportFailures(m_app, QStringLiteral("ViewODF / PopulateForm"), QString(), [&] {
            const Classification sorted = classifyEntries(m_app, m_doc);
            reportProblems(m_app, sorted.problems);
            // Noted right after the classification, so a failure in a later step, such as the
            // picture, ends as Broken and not as Refused.
            isGameObject = sorted.isGameObject;
            for (size_t i = 0; i < m_form.fields.size(); ++i) {
                FieldState& field = m_form.fields[i];
                // Only the MainField part is assigned; the members FieldState adds keep their
                // fresh defaults until the lines below and RaceSpecific() set them.
                static_cast<MainField&>(field) = sorted.fields[i];
                if (field.entry) {
                    // Needs the chain that load() has already filled. The text is kept beside the
                    // note so that FieldState::inheritedNote() can tell when the user has changed
                    // the box.
                    field.inheritedFrom = inheritedNote(
                        m_doc.Chain, m_doc.keyLines.OdfProps.at(*field.entry), m_app.GameRoot);
                    field.inheritedText = field.text;
                }
            }
            // The values are applied in turn: disabled cost boxes add up over all of them, while
            // label and icon come from the last race that is known.
            for (const std::string& race : sorted.raceValues)
                RaceSpecific(m_form, race);
            const ShipImage picture = LoadImage(m_app, m_doc, m_form.field("txtClass").text);
            m_form.image = picture.image;
            m_form.imageVisible = picture.visible;
            reportProblems(m_app, picture.problems);

            m_doc.RaceKey = m_form.field("txtRace").text;
            // For an unknown race RaceName stays as it was, and the caption below is built with
            // that.
            if (const RaceAdaptation* race = findRaceAdaptation(m_doc.RaceKey))
                m_doc.RaceName = std::string(race->displayName);
            const std::string& className = m_form.field("txtClass").text;
            m_form.caption = m_doc.RaceName + " " + className;
            m_doc.ObjectName = className;
        });
    if (!isGameObject) {
        m_app.platform().critical(
            QStringLiteral("This ODF does not represent an in-game object. It may be a weapon or "
                           "configuration file."));
        return LoadOutcome::Refused;
    }
    return broken ? LoadOutcome::Broken : LoadOutcome::Loaded;
}

// Looks through the boxes in the order of kMainProperties and gives the first match. The line
// number is compared before the file keys, so the file layer is asked only about entries that
// already fit.
std::optional<int> ObjectEditor::fieldAt(const QString& file, int line) const {
    if (file.isEmpty() || line <= 0)
        return std::nullopt;
    // The same file, however its path was spelled or linked on the way.
    const FileSystem& files = m_app.files();
    const QString wanted =
        files.sameFileKey(joinPath(m_app.GameRoot, QDir::toNativeSeparators(file)));
    const std::vector<QString>& chain = m_doc.Chain.files;
    for (int field = 0; field < kMainPropertyCount; ++field) {
        const std::optional<size_t> entry = m_form.fields[static_cast<size_t>(field)].entry;
        if (!entry || *entry >= m_doc.keyLines.OdfProps.size())
            continue;
        const OdfEntry& e = m_doc.keyLines.OdfProps[*entry];
        // OriginFile counts from 1, so 1 means chain[0], the object's own file, and 3 means
        // chain[2]. An entry below 1 came from no file and cannot match.
        if (e.OriginLine != line || e.OriginFile < 1 ||
            static_cast<size_t>(e.OriginFile) > chain.size())
            continue;
        if (files.sameFileKey(chain[static_cast<size_t>(e.OriginFile - 1)]) == wanted)
            return field;
    }
    return std::nullopt;
}

std::optional<int> ObjectEditor::selFocusLength(int textLength) {
    if (textLength == 0)
        return std::nullopt;
    return textLength + 1;
}

void ObjectEditor::AddToODF(int field) {
    FieldState& box = m_form.fields.at(static_cast<size_t>(field));
    if (box.entry)
        return;
    const MainProperty& property = kMainProperties[static_cast<size_t>(field)];
    OdfEntry entry;
    entry.Key = std::string(property.createKey);
    entry.Value = box.text;
    entry.IsMain = true;
    entry.QuoteEach = false;
    entry.ValueType = std::string(property.valueType);
    // Appending leaves the indexes held by the other boxes valid. With 12 entries before the call,
    // the new one gets index 12.
    m_doc.keyLines.OdfProps.push_back(std::move(entry));
    box.entry = m_doc.keyLines.OdfProps.size() - 1;
}

void ObjectEditor::takeBackAddedLine(int field) {
    FieldState& box = m_form.fields.at(static_cast<size_t>(field));
    // Only the last entry may go, since removing one further up would shift the indexes other
    // boxes hold. With 13 entries that is index 12; an OriginFile other than 0 marks a line that
    // stands in a file.
    if (!box.entry || *box.entry + 1 != m_doc.keyLines.OdfProps.size() ||
        m_doc.keyLines.OdfProps.back().OriginFile != 0)
        return;
    m_doc.keyLines.OdfProps.pop_back();
    box.entry.reset();
}

bool ObjectEditor::activate() {
    if (m_outcome == LoadOutcome::Cancelled || m_outcome == LoadOutcome::Refused)
        return false;
    m_propertiesEnabled = true;
    // A window whose load broke off still opens with its properties, but without Save.
    m_saveEnabled = m_outcome == LoadOutcome::Loaded;
    return true;
}

bool ObjectEditor::saveIfLoaded() {
    if (m_outcome != LoadOutcome::Loaded)
        return false;
    // Checked before saveObject() is called, so one refused box stops the whole save before a file
    // is written.
    if (const std::optional<int> field = m_form.refusedField()) {
        const FieldState& box = m_form.fields[static_cast<size_t>(*field)];
        const std::string_view label = kMainProperties[static_cast<size_t>(*field)].accessible;
        m_app.platform().critical(
            box.refusal->message(
                QStringLiteral("The box \"%1\"")
                    .arg(QString::fromLatin1(label.data(), qsizetype(label.size())))) +
            CR + CR + QStringLiteral("Nothing was saved. Mend the box, then save again."));
        m_refusedBox = field;
        return false;
    }
    if (!saveObject(m_app, m_doc, m_form))
        return false;
    // Set only after a successful save; after a failed one closing the window asks again.
    m_skipCloseConfirm = true;
    return true;
}

// True means that the command may go on, not that something was saved: with DisableConfirm set it
// comes back at once and unsaved edits are not written.
bool ObjectEditor::askToSave(const char* question) {
    if (m_app.DisableConfirm || m_outcome == LoadOutcome::Broken)
        return true;
    switch (m_app.platform().askYesNoCancel(QString::fromLatin1(question))) {
    case MsgAnswer::Yes:
        return saveIfLoaded();
    case MsgAnswer::Cancel:
        // Backed out: the window stays with its edits and nothing is written.
        return false;
    default:
        return true;
    }
}

ObjectEditor::Next ObjectEditor::save() {
    if (!m_saveEnabled || !saveIfLoaded())
        return Next::Stay;
    // The saved object is read back from the written files in a fresh window.
    return Next::ReloadSaved;
}

// After a Yes to one of the questions below the window closes anyway, so the save does
// not reload the object; the command goes on as it would in the reloaded window. When
// that save fails (it has been reported), the command stops and the window stays.

ObjectEditor::Next ObjectEditor::newObjectWizard() {
    if (!askToSave("Save before opening the new object wizard?"))
        return Next::Stay;
    // Closing the window runs closeHandling(), which would otherwise ask a second time after a No
    // here. The other commands set the flag for the same reason, and only once their question has
    // let them go on.
    m_skipCloseConfirm = true;
    return Next::CloseThenWizard;
}

ObjectEditor::Next ObjectEditor::open() {
    if (!askToSave("Save before opening a different file?"))
        return Next::Stay;
    m_skipCloseConfirm = true;
    return Next::OpenOther;
}

ObjectEditor::Next ObjectEditor::openFile(const QString& file) {
    if (!askToSave("Save before opening a different file?"))
        return Next::Stay;
    m_skipCloseConfirm = true;
    m_nextFile = file;
    return Next::OpenFile;
}

ObjectEditor::Next ObjectEditor::exit() {
    if (!askToSave("Save before exiting?"))
        return Next::Stay;
    m_skipCloseConfirm = true;
    return Next::CloseFrame;
}

ObjectEditor::Next ObjectEditor::restoreLastSave() {
    const std::optional<BackupFolder> backup = askRestoreLastSave(m_app);
    if (!backup)
        return Next::Stay;
    QStringList paths;
    // Paths of both kinds are gathered: files the restore puts back, whose targets are used as
    // they stand, and files it removes, which are named relative to the game root.
    for (const BackedUpFile& file : backup->files)
        paths << file.target;
    for (const QString& created : backup->created)
        paths << joinPath(m_app.GameRoot, created);
    // Settled before the restore, because the user must be asked about unsaved edits while the
    // files are still untouched.
    const bool reload = m_outcome != LoadOutcome::Cancelled && showsAnyOf(paths);
    if (reload && !askToSave("Save before closing?"))
        return Next::Stay;
    if (!restoreBackup(m_app, *backup) || !reload)
        return Next::Stay;
    m_skipCloseConfirm = true;
    // Looked up after the restore, which may just have removed this file.
    if (!m_app.files().fileExists(m_doc.OdfPath)) {
        // Nothing is left to load: the window goes instead of reporting a missing file.
        m_app.platform().info(QStringLiteral("Restore Last Save removed %1, the file of the "
                                             "object open in the editor, so its window closes.")
                                  .arg(shownName(m_app, m_doc.OdfPath)));
        return Next::Close;
    }
    return Next::ReloadSaved;
}

// Collects the files read, the files a save would write and, if it was read, the sound event
// table. Both sides are compared by identity() and not by the path's spelling.
bool ObjectEditor::showsAnyOf(const QStringList& paths) const {
    FileSystem& files = m_app.files();
    QSet<QString> mine;
    for (const QString& path : m_filesRead)
        mine.insert(files.identity(path));
    for (const SaveTarget& target : saveTargets(m_app, m_doc))
        mine.insert(files.identity(target.path));
    if (m_doc.sounds.EventBlocks.TableRead)
        mine.insert(files.identity(eventTablePath(m_app)));
    return std::any_of(paths.begin(), paths.end(),
                       [&](const QString& path) { return mine.contains(files.identity(path)); });
}

std::optional<RecoveryRecord> ObjectEditor::recoveryRecord() const {
    if (m_outcome != LoadOutcome::Loaded)
        return std::nullopt;
    RecoveryRecord record;
    record.parts = changedParts(m_doc, m_form, m_asLoaded, m_formAsLoaded);
    if (record.parts.isEmpty())
        return std::nullopt;
    record.root = m_app.GameRoot;
    record.object = m_doc.OdfPath;
    record.className = displayName(m_doc);
    const IncludeChain& chain = m_doc.Chain;
    for (size_t i = 0; i < chain.files.size(); ++i) {
        // The object's own file has its stamp in OdfAsRead and the included ones follow shifted by
        // one: files[2] goes with includedAsRead[1]. A file without a stamp gets an empty one and
        // is left out of the record.
        const FileStamp& stamp = i == 0                                ? m_doc.OdfAsRead
                                 : i - 1 < chain.includedAsRead.size() ? chain.includedAsRead[i - 1]
                                                                       : FileStamp();
        if (stamp.taken)
            record.files.push_back({chain.files[i], storedStamp(stamp)});
    }
    return record;
}

void ObjectEditor::recover(const RecoveryRecord& record) {
    if (m_outcome != LoadOutcome::Loaded)
        throw RecoveryBroken("the object cannot be loaded as it was");
    // The parts go on before the loop below, which finds the boxes still lacking a line by
    // comparing their shown text with the loaded one. The baseline itself is not touched, so a new
    // recoveryRecord() still measures the recovered work against the load.
    applyParts(m_app, m_doc, m_form, record.parts);
    // A box typed into and never left gets its line as leaving it would have given.
    for (int field = 0; field < kMainPropertyCount; ++field) {
        const FieldState& box = m_form.fields[size_t(field)];
        if (!box.entry && box.shown() != m_formAsLoaded.fields[size_t(field)].shown())
            AddToODF(field);
    }
    // The files count as read when the work began: what changed on disk since is asked
    // about at the save.
    const FileSystem& files = m_app.files();
    const IncludeChain& chain = m_doc.Chain;
    for (const RecordedFile& file : record.files) {
        for (size_t i = 0; i < chain.files.size(); ++i) {
            // Recorded files are matched by key and not by position, so a file no longer in the
            // chain is passed over and its stamp goes unused.
            if (files.sameFileKey(chain.files[i]) != files.sameFileKey(file.path))
                continue;
            if (i == 0)
                m_doc.OdfAsRead = file.stamp;
            else if (i - 1 < m_doc.Chain.includedAsRead.size())
                m_doc.Chain.includedAsRead[i - 1] = file.stamp;
        }
    }
    m_recovered = true;
}

bool ObjectEditor::closeHandling() {
    // A Broken window gets past this test, but askToSave() lets it close without a question.
    if (m_skipCloseConfirm || m_outcome == LoadOutcome::Cancelled ||
        m_outcome == LoadOutcome::Refused)
        return true;
    return askToSave("Save before closing?");
}

} // namespace velko
