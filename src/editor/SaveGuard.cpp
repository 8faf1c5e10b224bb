/*
 * Wraps one save of an object in a transaction, so that changes made by other programs are noticed
 * and a failed save is reported. begin starts the transaction, compares the targets with the
 * stamps from reading, asks about differences and prepares the replacements; the caller then
 * writes, and finish commits and renews the stamps. Between a successful begin and finish, the
 * application points at this guard's transaction, so finish must be called before the guard goes
 * away. Targets that vanished from disk are remembered and left out of the save.
 */
#include "editor/SaveGuard.h"

#include "document/Document.h"
#include "game/AppState.h"
#include "game/BackupSet.h"
#include "game/Transaction.h"

#include <QDir>
#include <algorithm>

namespace velko {
namespace {

const QString kChangedTitle = QStringLiteral("Files Changed on Disk");
const QString kDeletedMark = QStringLiteral("   (deleted)");

// The first name gets its indent here and the others get theirs from the separator. Callers pass a
// list that is not empty.
QString listed(const QStringList& names) {
    return QStringLiteral("    ") + names.join(QStringLiteral("\n    "));
}

bool sameState(const FileStat& a, const FileStat& b) {
    return a.exists == b.exists && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

} // namespace

// The targets are fixed here once. begin, prepare and finish walk this same list, and m_before
// matches it by index.
SaveGuard::SaveGuard(AppState& app, Document& doc, bool copiesIncludes)
    : m_app(app), m_doc(doc), m_copiesIncludes(copiesIncludes), m_targets(saveTargets(app, doc)) {}

SaveGuard::~SaveGuard() {
    // finish drops a transaction that did not commit but keeps a committed one, which is completed
    // only here, at the end of the guard's life.
    if (m_transaction && m_transaction->committed())
        m_transaction->done();
}

QString SaveGuard::changedQuestion(const QStringList& changed, const QStringList& deleted,
                                   const QStringList& includes) {
    QStringList names = changed;
    for (const QString& name : deleted)
        names << name + kDeletedMark;
    QString text;
    // This sentence grows with the cases found. With changed files and includes it reads "...: it
    // writes this save's version..., and the object gets their values..."; with includes alone it
    // goes straight to ": the object gets their values...".
    QString overwrite = QStringLiteral("Overwrite saves anyway");
    if (!names.isEmpty()) {
        text += QStringLiteral("Another program changed these files after they were read:\n\n") +
                listed(names) + QStringLiteral("\n\n");
        overwrite += QStringLiteral(": it writes this save's version of each file (a deleted "
                                    "file is not created again)");
    }
    if (!includes.isEmpty()) {
        text += QStringLiteral("This save copies the values of the files the object includes, "
                               "and another program changed these after they were read:\n\n") +
                listed(includes) + QStringLiteral("\n\n");
        overwrite +=
            names.isEmpty() ? QStringLiteral(": the object ") : QStringLiteral(", and the object ");
        overwrite += QStringLiteral("gets their values as they were read, not as they are now");
    }
    return text + overwrite +
           QStringLiteral(". Cancel cancels the whole save: nothing is written and your edits "
                          "stay.");
}

// Returns indexes into includedAsRead, not into files. The list is empty when this save does not
// copy included values, since changes to them then do not affect what is written.
std::vector<size_t> SaveGuard::changedIncludes() const {
    std::vector<size_t> changed;
    if (!m_copiesIncludes)
        return changed;
    const IncludeChain& chain = m_doc.Chain;
    // The first entry of files has no stamp in includedAsRead, hence the shift by one: with three
    // files, stamp 0 belongs to files[1] and stamp 1 to files[2]. Both bounds are tested, so lists
    // of other lengths are not overrun.
    for (size_t i = 0; i < chain.includedAsRead.size() && i + 1 < chain.files.size(); ++i) {
        // A stamp given up when the user chose to overwrite: asked about once.
        const FileStamp& stamp = chain.includedAsRead[i];
        if (stamp.taken &&
            compareWithDisk(m_app.files(), chain.files[i + 1], stamp) != DiskState::AsRead)
            changed.push_back(i);
    }
    return changed;
}

// Returns true only when the caller may write. The order matters: the transaction is opened before
// the comparison, the user answers before anything in the document is altered, and the states for
// finish are taken last.
bool SaveGuard::begin() {
    FileSystem& files = m_app.files();
    // Held from the check of the files on disk until the save is done, so that another
    // program's save either comes before that check or after this save.
    m_transaction = std::make_unique<Transaction>(m_app, BackupCommand::Save);
    try {
        m_transaction->begin();
    } catch (const FileError& e) {
        m_app.platform().critical(
            backupFailureText(m_app, QStringLiteral("The save did not start"), e));
        return false;
    } catch (const std::runtime_error& e) {
        m_app.platform().critical(QString::fromUtf8(e.what()));
        return false;
    }
    if (!m_transaction->mendMessage().isEmpty())
        m_app.platform().info(m_transaction->mendMessage());
    QStringList changed;
    QStringList deleted;
    std::vector<size_t> changedTrees;
    for (const SaveTarget& target : m_targets) {
        // A file never read (a new object's) has nothing to be compared with.
        if (!target.asRead.taken)
            continue;
        switch (compareWithDisk(files, target.path, target.asRead)) {
        case DiskState::AsRead:
            break;
        case DiskState::Changed:
            changed << shownName(m_app, target.path);
            // A changed tree file is remembered by its index, because the line of this object's
            // entry may have moved and is looked up again if the user overwrites.
            if (target.kind == SavedFile::Tree)
                changedTrees.push_back(target.tree);
            break;
        case DiskState::Vanished:
            deleted << shownName(m_app, target.path);
            // Noted before the question is asked; if the user goes on, prepare registers no
            // replacement for this path, so the deleted file is not created again.
            m_skipped << target.path;
            break;
        }
    }
    const std::vector<size_t> changedIncluded = changedIncludes();
    QStringList includes;
    for (const size_t i : changedIncluded) {
        const QString& path = m_doc.Chain.files[i + 1];
        includes << shownName(m_app, path) + (files.fileExists(path) ? QString() : kDeletedMark);
    }
    if (!changed.isEmpty() || !deleted.isEmpty() || !includes.isEmpty()) {
        if (!m_app.platform().askOverwrite(changedQuestion(changed, deleted, includes),
                                           kChangedTitle))
            return false;
        // The values as read are what the user chose to keep: a later save of this window
        // does not ask about the same change again.
        for (const size_t i : changedIncluded)
            m_doc.Chain.includedAsRead[i] = FileStamp();
        // Another program moved the lines of a tree: the entry is written where it is now,
        // so that neither that program's lines nor an old entry stay behind.
        for (const SaveTarget& target : m_targets)
            if (target.kind == SavedFile::Tree &&
                std::find(changedTrees.begin(), changedTrees.end(), target.tree) !=
                    changedTrees.end()) {
                try {
                    m_doc.trees.TechTrees[target.tree].LineNo = entryLineNow(m_app, m_doc, target);
                } catch (const FileError&) {
                    // The tree's writer meets the same failure and reports it.
                }
            }
    }
    if (!prepare())
        return false;
    // Taken for each target, skipped ones included, so that indexes agree with m_targets. finish
    // compares against these states to see which files the save altered.
    for (const SaveTarget& target : m_targets)
        m_before.push_back(files.statFile(target.path));
    return true;
}

bool SaveGuard::prepare() {
    for (const SaveTarget& target : m_targets) {
        if (skips(target.path))
            continue;
        const QString suffix =
            target.kind == SavedFile::SoundTable ? QStringLiteral(".tmp") : QStringLiteral(".mod");
        m_transaction->replace(target.path, target.path + suffix, target.kind == SavedFile::Object);
    }
    try {
        m_transaction->prepare();
    } catch (const std::exception& e) {
        m_app.platform().critical(
            backupFailureText(m_app, QStringLiteral("The save did not start"), e));
        return false;
    }
    // Set only after preparation succeeded, so a failed begin leaves no pointer behind. The guard
    // keeps ownership; finish clears the pointer.
    m_app.transaction = m_transaction.get();
    return true;
}

// Compares the path text exactly, so ask with the path as it stands in the save target.
bool SaveGuard::skips(const QString& path) const {
    return m_skipped.contains(path);
}

bool SaveGuard::finish(bool written) {
    FileSystem& files = m_app.files();
    // Cleared before the transaction can be destroyed below, so the application is not left with a
    // dangling pointer.
    m_app.transaction = nullptr;
    if (written) {
        try {
            m_transaction->commit();
        } catch (const UnfinishedCommit& e) {
            m_app.platform().critical(QString::fromUtf8(e.what()));
            written = false;
        } catch (const std::exception& e) {
            m_app.platform().critical(
                QStringLiteral("%1\n\nNothing was saved: every file is as it was.")
                    .arg(QString::fromUtf8(e.what())));
            written = false;
        }
    }
    // Dropped before the files are examined below, so the loop sees the state that remains once
    // the transaction is gone.
    if (!m_transaction->committed())
        m_transaction.reset();
    // Runs after a failed save too, since a file may still differ from before. If begin stopped
    // early, m_before is empty and nothing is done. A file that did not change keeps its old
    // stamp, so a skipped, deleted one is reported again at the next save.
    for (size_t i = 0; i < m_targets.size() && i < m_before.size(); ++i) {
        const SaveTarget& target = m_targets[i];
        const FileStat now = files.statFile(target.path);
        // Checked just before: a change since is this save's own.
        if (sameState(now, m_before[i]))
            continue;
        const FileStamp stamp = stampWritten(now);
        switch (target.kind) {
        case SavedFile::Object:
            m_doc.OdfAsRead = stamp;
            break;
        case SavedFile::Tree:
            m_doc.trees.TechTrees[target.tree].AsRead = stamp;
            break;
        case SavedFile::SoundTable:
            m_doc.sounds.EventBlocks.TableAsRead = stamp;
            break;
        }
    }
    if (!written)
        return false;
    // The other files are committed by now, yet the result is false, so true tells the caller that
    // every target was saved.
    if (!m_skipped.isEmpty()) {
        QStringList names;
        for (const QString& path : m_skipped)
            names << shownName(m_app, path);
        m_app.platform().critical(
            QStringLiteral("File not found: these files were deleted after they were read, so "
                           "this save did not write them:\n\n%1\n\nEvery other file was saved.")
                .arg(listed(names)));
        return false;
    }
    return true;
}

} // namespace velko
