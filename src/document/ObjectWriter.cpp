#include "document/ObjectWriter.h"

#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "game/SaveReport.h"
#include "game/Transaction.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"

#include <algorithm>
#include <stdexcept>

namespace velko {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string quoted(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 2);
    out += '"';
    out += value;
    out += '"';
    return out;
}

/// The game reads hardpoint lists as words each in its own double quotes: every single
/// space becomes quote, space, quote, and the outer quotes close the first and last word.
/// Two spaces in a row therefore give an empty word between them.
std::string quotedWords(std::string_view value) {
    std::string out;
    const auto spaces = static_cast<size_t>(std::count(value.begin(), value.end(), ' '));
    out.reserve(value.size() + 2 + 2 * spaces);
    out += '"';
    for (char c : value) {
        if (c == ' ')
            out += "\" \"";
        else
            out += c;
    }
    out += '"';
    return out;
}

std::string keyLine(std::string_view key, std::string_view valueText) {
    std::string line;
    line.reserve(key.size() + 4 + valueText.size());
    // A key beginning with "//" came from a line that began with spaces; written at the
    // start of a line it would be read back as a comment and lost at the next save.
    if (key.starts_with("//"))
        line += ' ';
    line += key;
    line += " = ";
    line += valueText;
    return line;
}

/// A value that stood in the file as several quoted words ("a" "b") and has not been
/// changed since: writing it back quoted as one would glue its words into one.
bool keepsRawQuotedWords(const OdfEntry& e) {
    const auto quotes = std::count(e.RawValue.begin(), e.RawValue.end(), '"');
    if (quotes / 2 <= 1)
        return false;
    return removeAll(e.RawValue, "\"") == e.Value;
}

std::string mainLine(const OdfEntry& e) {
    if (e.ValueType == "String")
        return keyLine(e.Key, e.QuoteEach ? quotedWords(e.Value) : quoted(e.Value));
    return keyLine(e.Key, e.Value);
}

std::string miscLine(const OdfEntry& e) {
    if (keepsRawQuotedWords(e))
        return keyLine(e.Key, e.RawValue);
    if (toLowerAscii(e.Key) == "resourcescanhandle")
        return keyLine(e.Key, quotedWords(e.Value));
    // The test looks at the value without its last character, so that a unit letter
    // (12f) still counts as a number while a lone sign (-1 gives "-") does not.
    const std::string_view v = e.Value;
    const std::string_view t = v.size() > 1 ? v.substr(0, v.size() - 1) : v;
    return keyLine(e.Key, isNumeric(t) ? std::string(v) : quoted(v));
}

[[noreturn]] void emptySection(const char* what) {
    throw std::runtime_error(std::string("The object is marked as having ") + what +
                             ", but it has none.");
}

class LineSink {
public:
    explicit LineSink(std::vector<std::string>& lines) : m_lines(lines) {}
    void add(std::string line) { m_lines.push_back(std::move(line)); }
    void blank() { m_lines.emplace_back(); }
    void begin(const char* name, bool first = false) {
        if (!first)
            blank();
        add(std::string("// Begin ") + name);
        blank();
    }
    void end(const char* name) {
        blank();
        add(std::string("// End ") + name);
    }

private:
    std::vector<std::string>& m_lines;
};

void writeWeapons(LineSink& out, const Document& doc) {
    // Each weapon is followed by the hardpoint line of the same slot number. Every
    // weapon hardpoint line is written exactly once: lines whose slot has no weapon (or
    // whose weapon already took an earlier line) follow the weapon lines in their order.
    std::vector<bool> written(doc.weapons.WeaponHardpoints.size(), false);
    std::vector<int> numbers;
    numbers.reserve(doc.weapons.WeaponHardpoints.size());
    for (const OdfEntry& hp : doc.weapons.WeaponHardpoints)
        numbers.push_back(trailingNumber(hp.Key));

    if (doc.weapons.HasWeapons) {
        for (const OdfEntry& weapon : doc.weapons.Weapons) {
            out.add(listLine(ListKind::Weapons, weapon));
            const int slot = trailingNumber(weapon.Key);
            for (size_t i = 0; i < doc.weapons.WeaponHardpoints.size(); ++i) {
                if (written[i] || slot < 0 || numbers[i] != slot)
                    continue;
                out.add(listLine(ListKind::WeaponHardpoints, doc.weapons.WeaponHardpoints[i]));
                written[i] = true;
                break;
            }
        }
    }
    for (size_t i = 0; i < doc.weapons.WeaponHardpoints.size(); ++i) {
        if (!written[i])
            out.add(listLine(ListKind::WeaponHardpoints, doc.weapons.WeaponHardpoints[i]));
    }
}

void writeCraftNames(LineSink& out, const Document& doc) {
    std::string first = "possibleCraftNames = ";
    if (doc.craftNames.HasCraftNamesValue) {
        first += doc.craftNames.CraftNamesValue;
        first += ' ';
    }
    out.add(std::move(first));
    if (doc.craftNames.HasCraftNameLines)
        for (const std::string& name : doc.craftNames.CraftNameLines)
            out.add(craftNamesLine(name));
}

} // namespace

std::string listLine(ListKind kind, const OdfEntry& element) {
    switch (kind) {
    case ListKind::Weapons:
    case ListKind::BuildItems:
    case ListKind::Sounds:
        return keyLine(element.Key, quoted(element.Value));
    case ListKind::WeaponHardpoints:
    case ListKind::Hardpoints:
        return keyLine(element.Key, quotedWords(element.Value));
    case ListKind::Misc:
        break;
    }
    return miscLine(element);
}

std::string craftNamesLine(std::string_view continuation) {
    std::string line(continuation);
    line += ' ';
    return line;
}

bool isNumeric(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    // Moves i past a run of digits and gives its length.
    auto digitRun = [&] {
        const size_t start = i;
        while (i < n && isDigit(text[i]))
            ++i;
        return i - start;
    };
    auto skipSign = [&] {
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
    };
    while (i < n && text[i] == ' ')
        ++i;
    skipSign();
    size_t digits = digitRun();
    if (i < n && text[i] == '.') {
        ++i;
        digits += digitRun();
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        skipSign();
        if (digitRun() == 0)
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    return i == n;
}

std::vector<std::string> writeOdfLines(const Document& doc) {
    if (doc.buildMenu.HasBuildItems && doc.buildMenu.BuildItems.empty())
        emptySection("build items");
    if (doc.weapons.HasWeapons && doc.weapons.Weapons.empty())
        emptySection("weapons");
    if (doc.hardpoints.HasHardpoints && doc.hardpoints.Hardpoints.empty())
        emptySection("hardpoints");
    if (doc.sounds.HasSounds && doc.sounds.Sounds.empty())
        emptySection("sounds");
    if (doc.misc.HasMiscProps && doc.misc.MiscProps.empty())
        emptySection("misc properties");

    std::vector<std::string> lines;
    lines.reserve(doc.keyLines.OdfProps.size() + 40);
    LineSink out(lines);

    out.begin("main properties", true);
    for (const OdfEntry& e : doc.keyLines.OdfProps)
        if (e.IsMain)
            out.add(mainLine(e));
    out.end("main properties");

    if (doc.buildMenu.HasBuildItems) {
        out.begin("build menu");
        for (const OdfEntry& e : doc.buildMenu.BuildItems)
            out.add(listLine(ListKind::BuildItems, e));
        out.end("build menu");
    }
    // Weapon hardpoint lines of an object without weapon lines still get the section,
    // so that no line is lost.
    if (doc.weapons.HasWeapons || !doc.weapons.WeaponHardpoints.empty()) {
        out.begin("weapons");
        writeWeapons(out, doc);
        out.end("weapons");
    }
    if (doc.hardpoints.HasHardpoints) {
        out.begin("hardpoints");
        for (const OdfEntry& e : doc.hardpoints.Hardpoints)
            out.add(listLine(ListKind::Hardpoints, e));
        out.end("hardpoints");
    }
    if (doc.sounds.HasSounds) {
        out.begin("sounds");
        for (const OdfEntry& e : doc.sounds.Sounds)
            out.add(listLine(ListKind::Sounds, e));
        out.end("sounds");
    }
    if (doc.craftNames.HasCraftNamesKey) {
        out.begin("ship names");
        writeCraftNames(out, doc);
        out.end("ship names");
    }
    if (doc.misc.HasMiscProps) {
        out.begin("misc properties");
        for (const OdfEntry& e : doc.misc.MiscProps)
            out.add(listLine(ListKind::Misc, e));
        out.end("misc properties");
    }
    return lines;
}

bool SaveODF(AppState& app, const Document& doc) {
    return reportSaveFailures(app, QStringLiteral("SaveODF "), displayName(doc), {}, [&] {
        replaceObjectFile(app, doc, joinLinesCrLf(writeOdfLines(doc)));
    });
}

void replaceObjectFile(AppState& app, const Document& doc, const std::string& bytes) {
    if (doc.DocPath.isEmpty())
        throw FileError(QStringLiteral("The object has no file to be saved to."));
    try {
        writeGameFile(app, doc.DocPath, bytes, doc.DocPath + QStringLiteral(".mod"));
    } catch (const FileError& e) {
        throw FileError(saveFailureText(doc.DocPath, e), e.reason());
    }
}

} // namespace velko
