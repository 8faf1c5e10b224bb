#include "check/ProblemKinds.h"

#include <QRegularExpression>
#include <vector>

namespace velko {
namespace {

struct Rule {
    const char* id;
    const char* description;
    /// Matches the problem's text; its groups "key" and "value" give what it names.
    QRegularExpression text;
};

QRegularExpression pattern(const char* text) {
    return QRegularExpression(QString::fromUtf8(text),
                              QRegularExpression::DotMatchesEverythingOption);
}

/// The check's problems by their texts, most particular first.
const std::vector<Rule>& rules() {
    // clang-format off
    static const std::vector<Rule> all = {
        {"include-not-found", "An #include names a file that no folder holds.",
         pattern(R"re(^Include file not found: (?<value>.*) \(included by (?<key>.*)\)\.)re")},
        {"include-cycle", "An #include names a file that is already part of the chain.",
         pattern(R"re(^Include cycle: (?<value>.*) is included again by (?<key>.*?)\. )re")},
        {"include-outside", "An #include names a file outside the game folder.",
         pattern(R"re(^Include outside the game folder: line \d+ of )re"
                 R"re((?<key>.*?), "(?<value>.*?)", )re")},
        {"weapon-not-found", "A weapon line names a weapon whose ODF no folder of odf holds.",
         pattern(R"re(^(?<key>\S+) (names the weapon (?<value>.*), but no folder of odf holds |has )re"
                 R"re(an empty value, so it names no weapon ODF))re")},
        {"weapon-unnamed", "A weapon's ODF has no wpnName line.",
         pattern(R"re(^The weapon ODF (?<value>.*) named by (?<key>\S+) has no wpnName line)re")},
        {"build-item-not-found", "A build item names an ODF that no folder of odf holds.",
         pattern(R"re(^(?<key>\S+) (names the build item (?<value>.*), but no folder of odf )re"
                 R"re(holds |has an empty value, so it names no build item ODF))re")},
        {"tooltip-not-found", "A tooltip identifier is missing from the string table.",
         pattern(R"re(^The (?<key>\S+) identifier (?<value>.*) is not in )re")},
        {"string-table-line", "A line of the string table names a tooltip but cannot be cut.",
         pattern(R"re(^The line for the tooltip identifier (?<value>\S+) )re")},
        {"string-table-missing", "The string table is missing.",
         pattern(R"re(^The string table is missing)re")},
        {"string-table-unreadable", "The string table cannot be read.",
         pattern(R"re(^(?<value>.*) No tooltip can be looked up\.$)re")},
        {"picture-missing", "An object has no ship picture.",
         pattern(R"re(^No ship picture: )re")},
        {"object-in-no-tree", "An object stands in no tech tree.",
         pattern(R"re(^(?<value>.*) stands in no tech tree)re")},
        {"tree-entry-unreadable", "A tech tree entry cannot be read whole.",
         pattern(R"re(^(Line \d+ of the tech tree [^:]*: )?(?<value>.*) The dependencies )re"
                 R"re(editor cannot show this entry whole\.$)re")},
        {"tree-entry-not-found", "A tech tree entry names an ODF that no folder of odf holds.",
         pattern(R"re(^The tree names (?<value>.*), but no folder of odf holds that file)re")},
        {"tree-entry-letters", "A tech tree entry names its object in other letters.",
         pattern(R"re(^The tree names (?<value>.*) in other letters than the file )re")},
        {"prerequisite-not-found", "A prerequisite names no object of the game.",
         pattern(R"re(^The prerequisite (?<value>.*) of (?<key>.*) names no object)re")},
        {"no-tech-tree", "The game has no tech tree.",
         pattern(R"re(^There is no tech tree)re")},
        {"sound-line-unreadable", "A line of a sound block cannot be read.",
         pattern(R"re(^(?<value>.*) The sounds editor keeps this block as it stands)re")},
        {"sound-file-not-found", "A sound line names a file the sounds folder does not hold.",
         pattern(R"re(^The sound file (?<value>.*) is not in the sounds folder)re")},
        {"sound-block-not-found", "A sound event names a block the sound-event table lacks.",
         pattern(R"re(^(?<key>\S+) (names the sound block (?<value>.*), which |has an empty )re"
                 R"re(value, so it names no sound block))re")},
        {"sound-table-missing", "The sound-event table is missing.",
         pattern(R"re(^The sound-event table is missing)re")},
        {"sprite-entries-orphaned", "The sprite table holds the entries of a removed object.",
         pattern(R"re(^The wireframe and build button entries of (?<value>.*) belong )re")},
        {"link-loops", "A folder link leads back to a folder that holds it.",
         pattern(R"re(^This link leads back to a folder)re")},
        {"link-outside", "A folder link leads outside the game folder.",
         pattern(R"re(^This link leads to a folder outside the game folder)re")},
        {"not-a-file", "Something named like an ODF is no file.",
         pattern(R"re(^This is (?<value>.*), not a file)re")},
        {"save-leftover", "A temporary of an interrupted save is left.",
         pattern(R"re(^This file is a leftover of an interrupted save)re")},
        {"object-unreadable", "An object cannot be read to its end.",
         pattern(R"re(^(?<value>.*) The editor cannot load or save the object until this is )re"
                 R"re(mended\.$)re")},
        {"check-failed", "A file cannot be checked.",
         pattern(R"re(^The file cannot be checked: )re")},
        {"unreadable", "A file or folder cannot be read.",
         pattern(R"re(^(File cannot be|Folder cannot be|Not a file: ))re")},
    };
    // clang-format on
    return all;
}

/// The text without the line numbers in it, which move with edits elsewhere.
QString withoutLineNumbers(QString text) {
    static const QRegularExpression lineNumber(QStringLiteral("\\b([Ll]ines?) \\d+"));
    return text.replace(lineNumber, QStringLiteral("\\1"));
}

} // namespace

ProblemKind kindOf(const CheckProblem& problem) {
    for (const Rule& rule : rules()) {
        const QRegularExpressionMatch match = rule.text.match(problem.text);
        if (!match.hasMatch())
            continue;
        ProblemKind kind{QString::fromLatin1(rule.id), match.captured(u"key"),
                         withoutLineNumbers(match.captured(u"value"))};
        // A tree entry's text does not name it; the object it stands for does.
        if (kind.id == QLatin1String("tree-entry-unreadable"))
            kind.key = problem.object;
        return kind;
    }
    return {QStringLiteral("other"), QString(), withoutLineNumbers(problem.text)};
}

QString ruleDescription(const QString& id) {
    for (const Rule& rule : rules())
        if (id == QLatin1String(rule.id))
            return QString::fromUtf8(rule.description);
    return {};
}

} // namespace velko
