#pragma once
// What stands between a save and the files it replaces: the files another program changed
// since they were read are not overwritten unasked, nor are the values of included files
// that another program changed copied into a flattened object unasked; and the files as
// they were are backed up before the first one is replaced.

#include "editor/SavePlan.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace velko {

class AppState;
struct Document;
class Transaction;

class SaveGuard {
public:
    /// doc: as the save writes it (its boxes copied into the entries). copiesIncludes: the
    /// object's file is written flattened, with the values of its included files.
    SaveGuard(AppState& app, Document& doc, bool copiesIncludes);
    /// Ends the save's transaction: done when it was committed, else rolled back.
    ~SaveGuard();

    /// Takes the game root's lock and mends what an earlier save left cut off; checks every
    /// file the save writes, and the included files a flattened save copies, against what
    /// was read; when another program changed or deleted any, the question names them and
    /// offers to overwrite or to cancel the whole save (the default). Then the backup and
    /// the transaction's record, through which the writers stage their files. False:
    /// nothing may be written (the user cancelled, another program holds the lock, or the
    /// backup failed, which was said).
    bool begin();
    /// A file deleted since it was read, which the save goes on without.
    bool skips(const QString& path) const;
    /// After the writers (written: whether each ran to its end): commits the transaction,
    /// or rolls it back when a writer failed. The files written take their new state as
    /// read. The deleted files are reported as not found. Returns whether every file was
    /// saved; the transaction is marked done when the guard ends.
    bool finish(bool written);

    /// The question's text for the files changed and deleted, and the included files
    /// changed or deleted (shown names, a deleted one marked).
    static QString changedQuestion(const QStringList& changed, const QStringList& deleted,
                                   const QStringList& includes);

private:
    bool prepare();
    /// The included files a flattened save copies that another program changed or deleted,
    /// by their place in the chain's includedAsRead.
    std::vector<size_t> changedIncludes() const;

    AppState& m_app;
    Document& m_doc;
    bool m_copiesIncludes;
    std::vector<SaveTarget> m_targets;
    /// The state of each target just before the writers ran.
    std::vector<FileStat> m_before;
    QStringList m_skipped;
    std::unique_ptr<Transaction> m_transaction;
};

} // namespace velko
