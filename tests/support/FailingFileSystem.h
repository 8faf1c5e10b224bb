#pragma once
// The real file layer, made to fail one chosen step: the write of a new file (after half
// of its bytes reached the disk), the move over the original, or an append.

#include "platform/FileSystem.h"

namespace velko::test {

class FailingFileSystem : public FileSystem {
public:
    enum class Fail { None, Write, Move, Append } fail = Fail::None;
    QString writeError = QStringLiteral("The disk is full.");
    QString moveError = QStringLiteral("The file is locked by another program.");
    QString appendError = QStringLiteral("The file is locked by another program.");
    /// File names of every new file written, in order.
    QStringList written;

    void writeNewFile(const QString& path, const std::string& bytes) override {
        written << fileNameOf(path);
        if (fail == Fail::Write) {
            FileSystem::writeNewFile(path, bytes.substr(0, bytes.size() / 2));
            throw FileError(writeError);
        }
        FileSystem::writeNewFile(path, bytes);
    }
    void moveOver(const QString& from, const QString& to) override {
        if (fail == Fail::Move)
            throw FileError(moveError);
        FileSystem::moveOver(from, to);
    }
    void appendToFile(const QString& path, const std::string& bytes) override {
        if (fail == Fail::Append)
            throw FileError(appendError);
        FileSystem::appendToFile(path, bytes);
    }
};

} // namespace velko::test
