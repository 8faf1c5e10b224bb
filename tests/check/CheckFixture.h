#pragma once
// The check's fixture game tree (one case of every problem kind beside clean objects),
// the demo tree, and the expected reports, all in the source tree.

#include <QDir>
#include <QFile>
#include <QString>
#include <filesystem>

namespace velko::test {

inline QString sourcePath(const QString& relative) {
    return QDir(QStringLiteral(VELKO_SOURCE_DIR)).filePath(relative);
}
inline QString fixtureTree() {
    return sourcePath(QStringLiteral("tests/fixtures/check/game/"));
}
inline QString demoTree() {
    return sourcePath(QStringLiteral("examples/demo/"));
}
inline QString expectedText(const QString& name) {
    QFile file(sourcePath(QStringLiteral("tests/fixtures/check/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(cannot read %1)").arg(file.fileName());
    return QString::fromUtf8(file.readAll());
}
/// A copy of a tree below folder, for tests that let the program touch the files.
inline QString copyTree(const QString& from, const QString& folder) {
    const std::filesystem::path target = std::filesystem::path(folder.toStdString()) / "game";
    std::filesystem::copy(from.toStdString(), target, std::filesystem::copy_options::recursive);
    return QString::fromStdString(target.string()) + u'/';
}

} // namespace velko::test
