#pragma once
// The real file layer, made to fail where a test says: one operation on every file of a
// chosen name, the k-th write or move of a run (so that a test can fail every step of a
// save in turn), or every write, move or append. A failed write leaves half of its bytes
// on the disk first, as a full disk does.

#include "platform/FileSystem.h"

#include <QDir>
#include <vector>

namespace velko::test {

class FailingFileSystem : public FileSystem {
public:
    enum class Op { Read, Write, Move, Append, ResetAttributes, List, Link, CreateFolder };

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
    /// The k-th write, move or link of the run fails (counted from 1, all together); 0
    /// fails none.
    int failStep = 0;
    /// Writes and moves so far.
    int steps = 0;
    /// File names of every new file written, in order.
    QStringList written;
    /// Hard links are refused, as on a file system without them: every link is a copy.
    bool noLinks = false;

    std::string readBytes(const QString& path) const override {
        check(Op::Read, path,
              QStringLiteral("File cannot be opened for reading: %1 (Permission denied)")
                  .arg(QDir::toNativeSeparators(path)));
        return FileSystem::readBytes(path);
    }
    size_t readInPieces(const QString& path, const std::function<void(std::string_view)>& consume,
                        FileStat& opened) const override {
        check(Op::Read, path,
              QStringLiteral("File cannot be opened for reading: %1 (Permission denied)")
                  .arg(QDir::toNativeSeparators(path)));
        return FileSystem::readInPieces(path, consume, opened);
    }
    QStringList listFiles(const QString& folder) const override {
        check(Op::List, folder, QStringLiteral("Folder cannot be listed: ") + fileNameOf(folder));
        return FileSystem::listFiles(folder);
    }
    QStringList listSubfolders(const QString& folder) const override {
        check(Op::List, folder, QStringLiteral("Folder cannot be listed: ") + fileNameOf(folder));
        return FileSystem::listSubfolders(folder);
    }
    void writeNewFile(const QString& path, const std::string& bytes) override {
        written << fileNameOf(path);
        if (fail == Fail::Write || stepFails() || matches(Op::Write, path)) {
            FileSystem::writeNewFile(path, bytes.substr(0, bytes.size() / 2));
            throw FileError(errorFor(Op::Write, path, writeError));
        }
        FileSystem::writeNewFile(path, bytes);
    }
    void moveOver(const QString& from, const QString& to) override {
        if (fail == Fail::Move || stepFails() || matches(Op::Move, to))
            throw FileError(errorFor(Op::Move, to, moveError));
        FileSystem::moveOver(from, to);
    }
    /// A link counts as one step of the run; a copy in its place counts its write.
    bool linkOrCopy(const QString& path, const QString& to) override {
        if (noLinks) {
            copyFile(path, to);
            return false;
        }
        if (fail == Fail::Write || stepFails() || matches(Op::Link, to))
            throw FileError(errorFor(Op::Link, to, writeError));
        return FileSystem::linkOrCopy(path, to);
    }
    void createFolder(const QString& path) override {
        check(Op::CreateFolder, path,
              QStringLiteral("Folder cannot be created: ") + QDir::toNativeSeparators(path));
        FileSystem::createFolder(path);
    }
    void appendToFile(const QString& path, const std::string& bytes) override {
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

private:
    struct Rule {
        Op op;
        QString name;
        QString error;
    };

    bool stepFails() { return ++steps == failStep; }
    bool matches(Op op, const QString& path) const {
        for (const Rule& rule : m_rules)
            if (rule.op == op && rule.name == fileNameOf(path))
                return true;
        return false;
    }
    QString errorFor(Op op, const QString& path, const QString& usual) const {
        for (const Rule& rule : m_rules)
            if (rule.op == op && rule.name == fileNameOf(path) && !rule.error.isEmpty())
                return rule.error;
        return usual;
    }
    void check(Op op, const QString& path, const QString& usual) const {
        if (matches(op, path))
            throw FileError(errorFor(op, path, usual));
    }

    std::vector<Rule> m_rules;
};

} // namespace velko::test
