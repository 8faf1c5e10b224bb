#include "techtree/BuildMenuEditor.h"

#include "document/Document.h"
#include "document/ListItem.h"
#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/FindFile.h"
#include "game/FolderListings.h"
#include "game/ReportFailures.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "platform/TypedText.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace velko {

const std::string BuildMenuEditor::kNotFound = "(not found)";
const std::string BuildMenuEditor::kUnreadable = "(unreadable)";
const std::string BuildMenuEditor::kNoUnitName = "(no unitName line)";

namespace {

constexpr std::string_view kItemKey = "buildItem";

QString modeText(BuildMenuEditor::ListMode mode) {
    switch (mode) {
    case BuildMenuEditor::ListMode::New:
        return QStringLiteral("new");
    case BuildMenuEditor::ListMode::Add:
        return QStringLiteral("Add");
    case BuildMenuEditor::ListMode::Change:
        break;
    }
    return QStringLiteral("Change");
}

/// A key the editor numbers itself: "builditem" and a decimal number, in any case.
bool isNumberedItemKey(std::string_view key) {
    const std::string lower = toLowerAscii(key);
    if (!lower.starts_with("builditem") || lower.size() == kItemKey.size())
        return false;
    return std::all_of(lower.begin() + static_cast<std::ptrdiff_t>(kItemKey.size()), lower.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

/// Calls line for every line of bytes (lines end with CR LF, LF or a lone CR) that
/// contains "unitname" in any letter case, once per line, with the same line in lower
/// case. lower is scratch room.
template <typename Line>
void forEachUnitNameLine(std::string_view bytes, std::string& lower, Line&& line) {
    constexpr std::string_view kKey = "unitname";
    lower.resize(bytes.size());
    // Without a branch, so that the compiler does many bytes at once.
    std::transform(bytes.begin(), bytes.end(), lower.begin(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return static_cast<char>(u | (static_cast<unsigned char>(u - 'A') < 26 ? 0x20 : 0));
    });
    // strstr: the C library's search for a word, much faster than a search that stops at
    // every "u" of the text. It ends at a zero byte, so the search goes on after each.
    const auto find = [&](size_t from) -> size_t {
        while (from < lower.size()) {
            const char* start = lower.c_str() + from;
            if (const char* hit = std::strstr(start, kKey.data()))
                return static_cast<size_t>(hit - lower.c_str());
            from += std::strlen(start) + 1;
        }
        return std::string::npos;
    };
    size_t from = 0;
    for (size_t hit = find(0); hit != std::string::npos; hit = find(from)) {
        const size_t before = lower.find_last_of("\r\n", hit);
        const size_t start = before == std::string::npos ? 0 : before + 1;
        size_t end = lower.find_first_of("\r\n", hit);
        if (end == std::string::npos)
            end = lower.size();
        line(bytes.substr(start, end - start), std::string_view(lower).substr(start, end - start));
        from = end;
    }
}

/// The unit name a line holding "unitname" offers, unless it is a comment or a
/// directive: the text after its first "=" (the whole line without one), without
/// double quotes, trimmed.
std::optional<std::string> candidateName(std::string_view line) {
    if (line.starts_with("//") || line.starts_with('#'))
        return std::nullopt;
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos)
        line.remove_prefix(equals + 1);
    return trimSpaces(removeAll(line, "\""));
}

/// Names that mark an object not meant to be built: "hidden" or "bug" in any letter
/// case (lowerName is the name in lower case), or "placeholder" in lower case.
bool isHiddenName(std::string_view name, std::string_view lowerName) {
    return lowerName.find("hidden") != std::string_view::npos ||
           lowerName.find("bug") != std::string_view::npos ||
           name.find("placeholder") != std::string_view::npos;
}

} // namespace

BuildMenuEditor::BuildMenuEditor(AppState& app, const Document& doc) : m_app(app), m_doc(doc) {}

QString BuildMenuEditor::className() const {
    return displayName(m_doc);
}

void BuildMenuEditor::setHead(Head head) {
    m_head = head;
    if (m_headChanged)
        m_headChanged();
}

void BuildMenuEditor::PopulateForm() {
    m_part = m_doc.buildMenu;
    reportFailures(m_app, QStringLiteral("Build / PopulateForm "), className(), [&] {
        FolderListings listings(m_app.files());
        if (m_part.HasBuildItems) {
            setHead(Head::LoadingCurrent);
            for (const OdfEntry& item : m_part.BuildItems) {
                const size_t before = m_rows.size();
                CreateList(ListMode::New, item.Value + ".odf", listings);
                if (m_rows.size() == before)
                    continue;
                if (!isNumberedItemKey(item.Key))
                    m_rows.back().key = item.Key;
                m_rows.back().from = inheritedNote(m_doc.Chain, item, m_app.GameRoot);
            }
        }
        setHead(Head::ReadingFiles);
        LoadNew(listings);
    });
    m_populated = true;
    setHead(Head::Help);
}

BuildMenuEditor::UnitName BuildMenuEditor::unitNameOf(const std::string& fileName,
                                                      FolderListings& listings) {
    const QString name = fromCp1252(fileName);
    const QString odf = listings.resolve(m_app.GameRoot, QStringLiteral("odf"));
    std::optional<FoundFile> found;
    try {
        // Only a file inside the game root is read, wherever a link in its folders leads.
        GameFileSearch search = findGameFile(m_app, listings, odf, name, className());
        reportProblems(m_app, search.problems);
        found = std::move(search.found);
    } catch (const FileError& e) {
        return {std::nullopt, kNotFound, describeFailure(e)};
    }
    if (!found)
        return {std::nullopt, kNotFound,
                QStringLiteral("File not found in the odf folder or its subfolders: ") + name};
    std::vector<std::string> lines;
    try {
        lines = m_app.files().readLines(found->path);
    } catch (const FileError& e) {
        return {std::nullopt, kUnreadable, describeFailure(e)};
    }
    std::optional<std::string> unitName = firstValueOf(lines, "unitname");
    if (!unitName)
        return {std::nullopt, kNoUnitName, QString()};
    return {std::move(unitName), std::string(), QString()};
}

bool BuildMenuEditor::CreateList(ListMode mode, const std::string& fileName,
                                 FolderListings& listings) {
    // The item names its file without the extension in any letter case, as the weapons
    // editor does: the game adds ".odf" and finds the file in any case.
    const std::string file = withoutOdfExtension(fileName) + ".odf";
    const UnitName unitName = unitNameOf(fileName, listings);
    if (!unitName.name) {
        if (mode == ListMode::New) {
            // The item stays in its place, shown by its file; OK writes it as it stood.
            const std::string value = fileName.substr(0, fileName.size() - 4);
            m_rows.push_back({formatListItem(unitName.marker, fileName), {}, value, {}});
            return true;
        }
        if (!unitName.failure.isEmpty())
            m_app.ReportHandledError(QStringLiteral("Build / CreateList, Mode: "),
                                     modeText(mode) + className(), unitName.failure);
        return false;
    }
    const std::string text = formatListItem(*unitName.name, file);
    switch (mode) {
    case ListMode::New:
        m_rows.push_back({text, {}, std::nullopt, {}});
        break;
    case ListMode::Add:
        m_rows.push_back({text, {}, std::nullopt, {}});
        m_app.platform().info(QStringLiteral("Build option added."), QStringLiteral("Success"));
        break;
    case ListMode::Change: {
        if (!m_list.hasSelection(m_rows.size()))
            return false;
        Row& row = m_rows[static_cast<size_t>(m_list.selected())];
        row.text = text;
        row.keptValue.reset();
        row.from.clear();
        break;
    }
    }
    return true;
}

void BuildMenuEditor::LoadNew(FolderListings& listings) {
    reportFailures(m_app, QStringLiteral("Build / LoadNew "), className(), [&] {
        // Each file's path and name.
        std::vector<std::pair<QString, QString>> files;
        for (const char* folder : {"odf/ships", "odf/stations"}) {
            const QString path = listings.resolve(m_app.GameRoot, QString::fromLatin1(folder));
            for (const QString& file : listings.files(path))
                files.emplace_back(joinPath(path, file), file);
        }
        std::vector<std::string> found;
        m_refusedFiles.clear();
        std::string lower;
        for (const auto& [path, name] : files) {
            const std::string file = trimSpaces(gameFileBytes(name));
            if (const auto refusal = refusedCharacter(name, TextPlace::FileName))
                m_refusedFiles[file] =
                    refusal->message(QStringLiteral("The file name \"%1\"").arg(name));
            std::string bytes;
            try {
                bytes = m_app.files().readBytes(path);
            } catch (const FileError& e) {
                // One unreadable file keeps only itself out of the list.
                m_app.ReportHandledError(QStringLiteral("Build / LoadNew "), className(),
                                         describeFailure(e));
                continue;
            }
            forEachUnitNameLine(
                bytes, lower, [&](std::string_view line, std::string_view lowerLine) {
                    const std::optional<std::string> unitName = candidateName(line);
                    if (unitName && !isHiddenName(*unitName, *candidateName(lowerLine)))
                        found.push_back(formatListItem(*unitName, file));
                });
        }
        // boxNew sorts its items alphabetically, as the game's lists do: letter case
        // aside, then by the exact text.
        std::vector<std::pair<std::string, std::string>> keyed;
        keyed.reserve(found.size());
        for (std::string& item : found)
            keyed.emplace_back(toLowerAscii(item), std::move(item));
        std::sort(keyed.begin(), keyed.end());
        found.clear();
        for (auto& [key, item] : keyed)
            found.push_back(std::move(item));
        m_candidates = std::move(found);
    });
}

void BuildMenuEditor::selectItem(int row) {
    if (m_list.select(row, m_rows.size()))
        m_itemsEnabled = true;
}

void BuildMenuEditor::selectCandidate(int index) {
    m_list.chooseCandidate(index, m_candidates.size());
}

void BuildMenuEditor::add() {
    m_list.startAdd();
}

void BuildMenuEditor::change() {
    // Without a selected item there is nothing to change.
    m_list.startChange(m_rows.size());
}

void BuildMenuEditor::enter() {
    if (m_list.candidateChosen() && m_list.pending() != ListEditing::Pending::None) {
        // What Enter does stays set by Add New or Change after an Enter.
        const ListMode mode =
            m_list.pending() == ListEditing::Pending::Add ? ListMode::Add : ListMode::Change;
        const std::string file =
            parseListItem(m_candidates[static_cast<size_t>(m_list.candidate())]).file;
        if (const auto refused = m_refusedFiles.find(file); refused != m_refusedFiles.end()) {
            m_app.platform().critical(refused->second);
            return;
        }
        FolderListings listings(m_app.files());
        reportFailures(m_app, QStringLiteral("Build / CreateList, Mode: "),
                       modeText(mode) + className(), [&] { CreateList(mode, file, listings); });
    }
    m_list.closeEntry();
}

void BuildMenuEditor::remove() {
    if (!m_list.hasSelection(m_rows.size()))
        return;
    // The item as the question names it: a unit name read with the space after "=" would
    // leave two spaces after "the".
    const QString question =
        QStringLiteral("Are you sure you want to remove the ") +
        fromCp1252(trimSpaces(m_rows[static_cast<size_t>(m_list.selected())].text)) +
        QStringLiteral(" from the ") + className() + QStringLiteral("'s build options?");
    m_list.removeSelected(
        m_app.platform(), m_rows.size(), question, QStringLiteral("The option was removed."),
        [this](size_t gone) { m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(gone)); });
}

bool BuildMenuEditor::ok() {
    std::vector<OdfEntry> items;
    items.reserve(m_rows.size());
    int number = 0;
    for (const Row& row : m_rows) {
        OdfEntry item;
        if (row.keptValue) {
            item.Value = *row.keptValue;
        } else {
            const std::string file = parseListItem(row.text).file;
            if (file.size() < 4) {
                m_app.ReportHandledError(
                    QStringLiteral("Build / OK "), className(),
                    QStringLiteral("The item \"%1\" names no ODF file.").arg(fromCp1252(row.text)));
                return false;
            }
            item.Value = file.substr(0, file.size() - 4);
        }
        item.Key = row.key.empty() ? std::string(kItemKey) + std::to_string(number++) : row.key;
        items.push_back(std::move(item));
    }
    m_part.BuildItems = std::move(items);
    // A list filled for an object that had none is stored; an emptied one writes no
    // build menu section.
    m_part.HasBuildItems = !m_part.BuildItems.empty();
    return true;
}

void BuildMenuEditor::cancel() {
    m_part = m_doc.buildMenu;
}

QString BuildMenuEditor::caption() const {
    return m_populated ? QStringLiteral("Build Menu Options") : QStringLiteral("Loading...");
}

QString BuildMenuEditor::headText() const {
    switch (m_head) {
    case Head::ReadingFiles:
        return QStringLiteral("Reading files...");
    case Head::LoadingCurrent:
        return QStringLiteral("Loading current options...");
    case Head::Help:
        break;
    }
    return QStringLiteral("These items can be built from or by the ") + className() +
           QStringLiteral(". To add an item, select the \"Add New\" button. To remove an item, "
                          "select it, then click \"remove\". To change an item, select it and "
                          "click \"change\".");
}

std::vector<std::string> BuildMenuEditor::itemTexts() const {
    std::vector<std::string> texts;
    texts.reserve(m_rows.size());
    for (const Row& row : m_rows)
        texts.push_back(row.text);
    return texts;
}

std::vector<QString> BuildMenuEditor::itemOrigins() const {
    std::vector<QString> origins;
    origins.reserve(m_rows.size());
    for (const Row& row : m_rows)
        origins.push_back(row.from);
    return origins;
}

QString BuildMenuEditor::selectText() const {
    return m_list.pending() == ListEditing::Pending::Change
               ? QStringLiteral("Select a new ship or station:")
               : QStringLiteral("Select a ship or station to add:");
}

} // namespace velko
