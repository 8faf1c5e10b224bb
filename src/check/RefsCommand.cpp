#include "check/RefsCommand.h"

#include "check/FindInGameFiles.h"
#include "check/GameIndex.h"
#include "check/WhereUsed.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QStringList>

namespace velko {
namespace {

/// The game root named or chosen, as an absolute folder ending with '/'; empty, with the
/// reason told, when there is none.
QString gameRoot(const std::optional<QString>& named, const ChosenRoot& chosenRoot,
                 const QString& verb, QTextStream& err) {
    QString root = named ? *named : (chosenRoot ? chosenRoot() : QString());
    if (root.isEmpty()) {
        err << QStringLiteral("velko: no game root is chosen yet; name one: velko %1 ... "
                              "GAME ROOT\n")
                   .arg(verb);
        return {};
    }
    root = absolutePath(root);
    if (!root.endsWith(u'/'))
        root += u'/';
    return root;
}

/// Paths as the shell that ran the command can open them: relative to the working folder
/// when the tree lies below it, else absolute.
ShownPath shownFrom(const QString& root) {
    const QString current = QDir::fromNativeSeparators(QDir::currentPath()) + u'/';
    const QString base = QDir::fromNativeSeparators(root);
    return [base, current](const QString& relative) {
        const QString path = base + relative;
        return path.startsWith(current) ? path.mid(current.size()) : path;
    };
}

int print(const std::vector<GameFileRef>& refs, const QString& root, bool json, QTextStream& out) {
    const ShownPath shown = shownFrom(root);
    if (json)
        out << QString::fromUtf8(formatRefsJson(refs, shown));
    else
        out << formatRefsText(refs, shown);
    out.flush();
    return refs.empty() ? kRefsNone : kRefsFound;
}

bool indexed(GameIndex& index, QTextStream& err) {
    if (index.update())
        return true;
    err << QStringLiteral("velko: %1\n").arg(index.notAGameRoot());
    return false;
}

} // namespace

int runRefs(const RefsRequest& request, QTextStream& out, QTextStream& err,
            const ChosenRoot& chosenRoot) {
    const QString root = gameRoot(request.root, chosenRoot, QStringLiteral("--refs FILE"), err);
    if (root.isEmpty())
        return kRefsUsage;
    const QString file = QDir::cleanPath(absolutePath(request.file));
    FileSystem disk;
    if (!disk.fileExists(file)) {
        err << QStringLiteral("velko: no such file: %1\n").arg(shownText(request.file));
        return kRefsUsage;
    }
    GameIndex index(root);
    if (!indexed(index, err))
        return kRefsUsage;
    const QString inTree = index.pathInTree(file);
    if (!inTree.startsWith(QDir::cleanPath(root) + u'/')) {
        err << QStringLiteral("velko: %1 is not in the game folder %2\n")
                   .arg(shownText(request.file), shownPath(root));
        return kRefsUsage;
    }
    return print(whereUsed(index, inTree).usedBy, root, request.json, out);
}

int runFind(const FindRequest& request, QTextStream& out, QTextStream& err,
            const ChosenRoot& chosenRoot) {
    const ParsedFindQuery parsed = parseFindQuery(request.query, request.regex, request.asSeen);
    if (!parsed.query) {
        err << QStringLiteral("velko: %1\n").arg(parsed.error);
        return kRefsUsage;
    }
    const QString root =
        gameRoot(request.root, chosenRoot, QStringLiteral("--find KEY=VALUE"), err);
    if (root.isEmpty())
        return kRefsUsage;
    GameIndex index(root);
    if (!indexed(index, err))
        return kRefsUsage;
    return print(findInGameFiles(index, *parsed.query), root, request.json, out);
}

std::optional<int> runRefsCommandLine(const QStringList& arguments, QTextStream& out,
                                      QTextStream& err, const ChosenRoot& chosenRoot) {
    if (arguments.isEmpty() || (arguments.front() != QLatin1String("--refs") &&
                                arguments.front() != QLatin1String("--find")))
        return std::nullopt;
    const bool refs = arguments.front() == QLatin1String("--refs");
    QStringList values;
    bool json = false;
    bool regex = false;
    bool asSeen = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--json")) {
            json = true;
        } else if (!refs && argument == QLatin1String("--regex")) {
            regex = true;
        } else if (!refs && argument == QLatin1String("--as-seen")) {
            asSeen = true;
        } else if (argument.startsWith(QLatin1String("--")) || values.size() == 2) {
            err << QStringLiteral("velko: unexpected argument %1 to %2\nTry velko --help.\n")
                       .arg(argument, arguments.front());
            return kRefsUsage;
        } else {
            values << argument;
        }
    }
    if (values.isEmpty()) {
        err << QStringLiteral("velko: %1 needs %2\nTry velko --help.\n")
                   .arg(arguments.front(),
                        refs ? QStringLiteral("a FILE") : QStringLiteral("KEY=VALUE"));
        return kRefsUsage;
    }
    const std::optional<QString> root =
        values.size() > 1 ? std::optional<QString>(values[1]) : std::nullopt;
    if (refs)
        return runRefs({values[0], root, json}, out, err, chosenRoot);
    return runFind({values[0], root, json, regex, asSeen}, out, err, chosenRoot);
}

} // namespace velko
