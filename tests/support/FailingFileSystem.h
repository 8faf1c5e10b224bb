#pragma once
// The real file layer, made to fail where a test says: one operation on every file of a
// chosen name, the k-th file operation of a run (so that a test can fail every step of a
// save in turn), every write, move or append, or every change of the entries of a folder
// made read-only. A failed write stops half-way, as on a full disk, and removes what it
// wrote, as the real layer does; a failed append adds nothing.

#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace velko::test {

class FailingFileSystem : public FileSystem {
public:
    enum class Op {
        Read,
        Write,
        Move,
        Append,
        ResetAttributes,
        List,
        Link,
        CreateFolder,
        Remove,
        Sync
    };

    /// Every write, move or append of the run fails.
    enum class Fail { None, Write, Move, Append } fail = Fail::None;
    QString writeError = QStringLiteral("The disk is full.");
    QString moveError = QStringLiteral("The file is locked by another program.");
    QString appendError = QStringLiteral("The file is locked by another program.");

    /// op fails on every file (or folder, for List) named name, compared exactly; the
    /// target of a move is the file that counts. An empty error gives the usual text of
    /// that failure.
    void failOn(Op op, const QString& name, const QString& error = QString()) {
        m_rules.push_back({op, name, error});
    }
    /// op fails on every file named name as the system fails with errno error: the
    /// failure's text and reason are the system's ("No space left on device").
    void failOn(Op op, const QString& name, int error) {
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        m_rules.push_back(
            {op, name, QStringLiteral("%1 (") + reason + QStringLiteral(")"), reason});
    }
    /// The rules of failOn are lifted.
    void clearRules() { m_rules.clear(); }
    /// The k-th file operation of the run fails (counted from 1): a read, a listing, a
    /// write, a move, a link, an append, a folder created, a file or folder removed, or
    /// attributes reset. 0 fails none. Questions (whether a file exists, its status, its
    /// identity) are no operations: they cannot fail.
    int failStep = 0;
    /// File operations so far.
    mutable int steps = 0;
    /// Whether the failStep-th operation came and failed.
    mutable bool stepFailed = false;
    /// The process ends at once (_exit with kKilledStatus) at the killStep-th file
    /// operation, counted as failStep counts: a write is cut off half-way, anything else
    /// does not happen. 0 kills at none.
    int killStep = 0;
    static constexpr int kKilledStatus = 86;
    /// Counts operations from here, the k-th of them failing (see failStep).
    void failStepFromNow(int k) {
        steps = 0;
        failStep = k;
        stepFailed = false;
    }
    /// Entries of the folder cannot be created, removed or renamed, as the system refuses
    /// them in a folder without write permission (also to the administrator, unlike the
    /// system). Files in it are still read, appended to and made writable.
    void readOnlyFolder(const QString& folder) { m_readOnly << QDir::cleanPath(folder); }
    /// File names of every new file written, in order.
    QStringList written;
    /// Hard links are refused, as on a file system without them: every link is a copy.
    bool noLinks = false;

    std::string readBytes(const QString& path) const override {
        check(Op::Read, path, readError(path));
        return FileSystem::readBytes(path);
    }
    size_t readInPieces(const QString& path, const std::function<void(std::string_view)>& consume,
                        FileStat& opened) const override {
        check(Op::Read, path, readError(path));
        return FileSystem::readInPieces(path, consume, opened);
    }
    FolderContents listContents(const QString& folder) const override {
        check(Op::List, folder, QStringLiteral("Folder cannot be listed: ") + fileNameOf(folder));
        return FileSystem::listContents(folder);
    }
    QStringList listNames(const QString& folder) const override {
        check(Op::List, folder, QStringLiteral("Folder cannot be listed: ") + fileNameOf(folder));
        return FileSystem::listNames(folder);
    }
    void writeNewFile(const QString& path, const std::string& bytes) override {
        written << fileNameOf(path);
        if (killStep != 0 && steps + 1 == killStep) {
            FileSystem::writeNewFile(path, bytes.substr(0, bytes.size() / 2));
            ::_exit(kKilledStatus);
        }
        refuseInReadOnlyFolder(path, QStringLiteral("File cannot be created"));
        if (fail == Fail::Write || stepFails() || matches(Op::Write, path)) {
            FileSystem::writeNewFile(path, bytes.substr(0, bytes.size() / 2));
            FileSystem::removeFile(path);
            throw errorFor(Op::Write, path, writeError);
        }
        FileSystem::writeNewFile(path, bytes);
    }
    void moveOver(const QString& from, const QString& to) override {
        refuseInReadOnlyFolder(from, QStringLiteral("File cannot be replaced"));
        refuseInReadOnlyFolder(to, QStringLiteral("File cannot be replaced"));
        if (fail == Fail::Move || stepFails() || matches(Op::Move, to))
            throw errorFor(Op::Move, to, moveError);
        FileSystem::moveOver(from, to);
    }
    /// A link counts as one operation; a copy in its place counts its read and its write.
    bool linkOrCopy(const QString& path, const QString& to) override {
        if (noLinks) {
            copyFile(path, to);
            return false;
        }
        refuseInReadOnlyFolder(to, QStringLiteral("File cannot be created"));
        if (fail == Fail::Write || stepFails() || matches(Op::Link, to))
            throw errorFor(Op::Link, to, writeError);
        return FileSystem::linkOrCopy(path, to);
    }
    void moveNew(const QString& from, const QString& to) override {
        refuseInReadOnlyFolder(to, QStringLiteral("File cannot be created"));
        if (fail == Fail::Move || stepFails() || matches(Op::Move, to))
            throw errorFor(Op::Move, to, moveError);
        FileSystem::moveNew(from, to);
    }
    void syncFolder(const QString& folder) override {
        check(Op::Sync, folder,
              QStringLiteral("Folder cannot be synced: ") + QDir::toNativeSeparators(folder));
        FileSystem::syncFolder(folder);
    }
    void createFolder(const QString& path) override {
        // The first folder of the path that is missing is the one created inside another.
        QString first;
        for (QString folder = QDir::cleanPath(path); !folderExists(folder);
             folder = QFileInfo(folder).path())
            first = folder;
        if (!first.isEmpty() && inReadOnlyFolder(first))
            throw FileError(QStringLiteral("Folder cannot be created: ") +
                            QDir::toNativeSeparators(path));
        check(Op::CreateFolder, path,
              QStringLiteral("Folder cannot be created: ") + QDir::toNativeSeparators(path));
        FileSystem::createFolder(path);
    }
    bool makeFolder(const QString& path) override {
        if (entryKind(path) == EntryKind::Missing)
            refuseInReadOnlyFolder(path, QStringLiteral("Folder cannot be created"));
        check(Op::CreateFolder, path,
              QStringLiteral("Folder cannot be created: ") + QDir::toNativeSeparators(path));
        return FileSystem::makeFolder(path);
    }
    void appendToFile(const QString& path, const std::string& bytes) override {
        if (!fileExists(path))
            refuseInReadOnlyFolder(path, QStringLiteral("File cannot be created"));
        if (fail == Fail::Append)
            throw FileError(appendError);
        check(Op::Append, path, appendError);
        FileSystem::appendToFile(path, bytes);
    }
    void resetAttributes(const QString& path) override {
        check(Op::ResetAttributes, path,
              QStringLiteral("File cannot be made writable: ") + QDir::toNativeSeparators(path));
        FileSystem::resetAttributes(path);
    }
    void removeFile(const QString& path) override {
        if (fileExists(path))
            refuseInReadOnlyFolder(path, QStringLiteral("File cannot be deleted"));
        check(Op::Remove, path,
              QStringLiteral("File cannot be deleted: ") + QDir::toNativeSeparators(path));
        FileSystem::removeFile(path);
    }
    bool removeEmptyFolder(const QString& path) override {
        if (folderExists(path))
            refuseInReadOnlyFolder(path, QStringLiteral("Folder cannot be deleted"));
        check(Op::Remove, path,
              QStringLiteral("Folder cannot be deleted: ") + QDir::toNativeSeparators(path));
        return FileSystem::removeEmptyFolder(path);
    }

private:
    struct Rule {
        Op op;
        QString name;
        QString error;
        /// The system's reason; then error holds "%1", for what failed and where.
        QString reason = QString();
    };

    /// What the real layer says fails for op, without the file.
    static QString failed(Op op) {
        switch (op) {
        case Op::Read:
        case Op::List:
            return QStringLiteral("File cannot be read");
        case Op::Write:
        case Op::Append:
            return QStringLiteral("File cannot be written");
        case Op::CreateFolder:
            return QStringLiteral("Folder cannot be created");
        case Op::Link:
            return QStringLiteral("File cannot be created");
        default:
            return QStringLiteral("File cannot be replaced");
        }
    }
    static QString readError(const QString& path) {
        return QStringLiteral("File cannot be opened for reading: %1 (Permission denied)")
            .arg(QDir::toNativeSeparators(path));
    }
    bool stepFails() const {
        if (++steps == killStep && killStep != 0)
            ::_exit(kKilledStatus);
        if (steps != failStep)
            return false;
        stepFailed = true;
        return true;
    }
    bool matches(Op op, const QString& path) const {
        for (const Rule& rule : m_rules)
            if (rule.op == op && rule.name == fileNameOf(path))
                return true;
        return false;
    }
    FileError errorFor(Op op, const QString& path, const QString& usual) const {
        for (const Rule& rule : m_rules)
            if (rule.op == op && rule.name == fileNameOf(path) && !rule.error.isEmpty()) {
                if (rule.reason.isEmpty())
                    return FileError(rule.error);
                return FileError(rule.error.arg(failed(op) + QStringLiteral(": ") +
                                                QDir::toNativeSeparators(path)),
                                 rule.reason);
            }
        return FileError(usual);
    }
    /// The operation's step fails, or a rule names its file.
    void check(Op op, const QString& path, const QString& usual) const {
        if (stepFails() || matches(op, path))
            throw errorFor(op, path, usual);
    }
    bool inReadOnlyFolder(const QString& path) const {
        return m_readOnly.contains(QFileInfo(QDir::cleanPath(path)).path());
    }
    void refuseInReadOnlyFolder(const QString& path, const QString& what) const {
        if (inReadOnlyFolder(path))
            throw FileError(QStringLiteral("%1: %2 (Permission denied)")
                                .arg(what, QDir::toNativeSeparators(path)),
                            QStringLiteral("Permission denied"));
    }

    std::vector<Rule> m_rules;
    QStringList m_readOnly;
};

} // namespace velko::test
