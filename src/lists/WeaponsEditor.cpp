#include "lists/WeaponsEditor.h"

#include "document/Document.h"
#include "document/ListItem.h"
#include "document/OdfText.h"
#include "game/AppState.h"
#include "game/BackupSet.h"
#include "game/ReportFailures.h"
#include "lists/WeaponFiles.h"
#include "platform/GameFileNames.h"
#include "platform/Text.h"
#include "platform/TypedText.h"

#include <QDir>

namespace velko {
namespace {

const char* modeText(GetFileMode mode) {
    switch (mode) {
    case GetFileMode::Load:
        return "Load";
    case GetFileMode::Add:
        return "Add";
    case GetFileMode::Change:
        return "Change";
    }
    return "";
}

// Rejects -1, the mark for no selection, and every row of an empty list, so callers can index
// straight after it.
bool validRow(int row, size_t count) {
    return row >= 0 && static_cast<size_t>(row) < count;
}

} // namespace

WeaponsEditor::WeaponsEditor(AppState& app, const Document& doc)
    : m_app(app), m_doc(doc), m_part(doc.weapons), m_hadWeapons(doc.weapons.HasWeapons),
      m_head("Reading in weapons for " + doc.ObjectName + "..."),
      m_unshownHardpoints(doc.weapons.WeaponHardpoints) {}

QString WeaponsEditor::objectName() const {
    return displayName(m_doc);
}

void WeaponsEditor::activate(bool afterHardpointEntry, const std::function<void()>& headChanged) {
    // The report's location names the hardpoint entry flag: set (True) for the activation
    // that follows the entry window, clear (False) for the first one.
    const QString location =
        QStringLiteral("Weapons / Activate, gblnNewHP: %1 ")
            .arg(afterHardpointEntry ? QStringLiteral("True") : QStringLiteral("False"));
    reportFailures(m_app, location, objectName(), [&] {
        if (!afterHardpointEntry)
            PopForm(headChanged);
    });
}

void WeaponsEditor::PopForm(const std::function<void()>& headChanged) {
    reportFailures(m_app, QStringLiteral("Weapons / PopForm "), objectName(), [&] {
        m_rows.clear();
        m_unshown.clear();
        m_unshownHardpoints = m_part.WeaponHardpoints;
        WeaponFiles files(m_app, objectName());
        if (m_part.HasWeapons)
            for (size_t i = 0; i < m_part.Weapons.size(); ++i)
                GetFile(files, m_part.Weapons[i].Value + ".odf", GetFileMode::Load, i);
        reportUnshownWeapons();
        m_head = "Creating list of available weapons...";
        if (headChanged)
            headChanged();
        LoadNewWeapons(files);
        m_head = m_doc.RaceName + " " + m_doc.ObjectName + "'s Weapons ";
        if (headChanged)
            headChanged();
    });
}

WeaponsEditor::WeaponFile WeaponsEditor::readWeaponFile(WeaponFiles& files,
                                                        const std::string& fileName) {
    const QString wanted = fromCp1252(fileName);
    const std::optional<QString> path = files.find(wanted);
    reportProblems(m_app, files.takeProblems());
    if (!path)
        return {std::nullopt, kNotFound, QString(),
                QStringLiteral("File not found: %1, neither in the odf folder nor below it")
                    .arg(wanted)};
    try {
        return {weaponDisplayName(splitLines(files.bytesOf(*path))), kNoName, *path, QString()};
    } catch (const FileError& e) {
        return {std::nullopt, kUnreadable, *path, describeFailure(e)};
    }
}

void WeaponsEditor::GetFile(WeaponFiles& files, const std::string& fileName, GetFileMode mode,
                            size_t row) {
    const WeaponFile file = readWeaponFile(files, fileName);
    if (mode == GetFileMode::Load) {
        // A weapon whose file is missing, unreadable or names nothing stays listed under a
        // marker, so that OK keeps it in its place with its own value.
        const OdfEntry& weapon = m_part.Weapons[row];
        if (!file.failure.isEmpty())
            m_unshown << QStringLiteral("%1 = %2: %3")
                             .arg(fromCp1252(weapon.Key), fromCp1252(weapon.Value), file.failure);
        Row listed{formatListItem(file.name ? *file.name : file.marker, weapon.Value + ".odf"),
                   {},
                   weapon.Value,
                   inheritedNote(m_doc.Chain, weapon, m_app.GameRoot),
                   {}};
        // The hardpoint line of the same number (weaponHardpoints12 for weapon12); each
        // line goes to one weapon only, so the two lists stay in step.
        const int number = trailingNumber(weapon.Key);
        for (auto it = m_unshownHardpoints.begin(); it != m_unshownHardpoints.end(); ++it) {
            if (number >= 0 && trailingNumber(it->Key) == number) {
                listed.hardpoints = it->Value;
                listed.hardpointsFrom = inheritedNote(m_doc.Chain, *it, m_app.GameRoot);
                m_unshownHardpoints.erase(it);
                break;
            }
        }
        m_rows.push_back(std::move(listed));
        return;
    }
    if (!file.failure.isEmpty()) {
        m_app.ReportHandledError(
            QStringLiteral("Weapons / GetFile, mode: %1 ").arg(QLatin1String(modeText(mode))),
            objectName(), file.failure);
        return;
    }
    if (!file.name) {
        // The file the search finds first for this name is not the one the candidate list
        // read: it names no weapon, and nothing changes.
        m_app.platform().info(
            QStringLiteral("%1: %2 has no wpnName line, so it names no weapon. The game finds "
                           "this file first for %3; rename or remove it to use the weapon "
                           "of that name.")
                .arg(mode == GetFileMode::Add ? QStringLiteral("Nothing was added")
                                              : QStringLiteral("Nothing was changed"),
                     shownPath(file.path), fromCp1252(fileName)));
        return;
    }
    const std::string value = withoutOdfExtension(fileName);
    const std::string item = formatListItem(*file.name, value + ".odf");
    if (mode == GetFileMode::Add) {
        m_rows.push_back(Row{item, "hp01", value, {}, {}});
        hideNewWeapon();
        m_part.HasWeapons = true;
        m_app.platform().info(QStringLiteral("Weapon added."), QStringLiteral("Success"));
        return;
    }
    if (!m_list.hasSelection(m_rows.size()))
        return;
    Row& changed = m_rows[static_cast<size_t>(m_list.selected())];
    changed.item = item;
    changed.value = value;
    changed.weaponFrom.clear();
    hideNewWeapon();
    m_app.platform().info(QStringLiteral("Weapon modified."), QStringLiteral("Success"));
}

void WeaponsEditor::reportUnshownWeapons() {
    if (m_unshown.isEmpty())
        return;
    m_app.platform().info(
        QStringLiteral("These weapons' files cannot be read for their names:") + CR +
        m_unshown.join(CR) + CR + CR +
        QStringLiteral("They stay in the list as \"(not found)\" or \"(unreadable)\" and are "
                       "saved as they are. To see their names, put their files in the odf "
                       "folder or a folder below it (or make them readable) and open this "
                       "window again; to drop them, remove them here."));
}

QString WeaponsEditor::shownPath(const QString& path) const {
    const QString relative = gameRelativePath(m_app, path);
    return relative.isEmpty() ? QDir::toNativeSeparators(path) : relative;
}

void WeaponsEditor::LoadNewWeapons(WeaponFiles& files) {
    m_candidates.clear();
    m_refusedFiles.clear();
    const QString location = QStringLiteral("LoadNewWeapons");
    // A weapon folder that is not there is said once; the other folder's weapons are
    // still offered.
    const QStringList missing = files.missingCandidateFolders();
    if (!missing.isEmpty()) {
        QStringList lines;
        for (const QString& folder : missing)
            lines << QStringLiteral("Folder not found: %1").arg(folder);
        m_app.ReportHandledError(location, QString(), lines.join(CR));
    }
    reportFailures(m_app, location, QString(), [&] {
        const QStringList paths = files.candidatePaths();
        reportProblems(m_app, files.takeProblems());
        for (const QString& path : paths) {
            const QString fileName = fileNameOf(path);
            const std::string file = gameFileBytes(fileName);
            if (const auto refusal = refusedCharacter(fileName, TextPlace::FileName))
                m_refusedFiles[file] =
                    refusal->message(QStringLiteral("The file name \"%1\"").arg(fileName));
            // Each candidate is looked at once: its bytes are not kept.
            for (const std::string& name : candidateNames(files.takeBytesOf(path)))
                m_candidates.push_back(formatListItem(name, file));
        }
    });
}

void WeaponsEditor::hideNewWeapon() {
    m_list.finishEntry();
    // A completed addition or replacement gives both lists back, also when Change Weapon
    // had put them aside before Add New Weapon was chosen.
    m_weaponsListEnabled = m_hardpointsListEnabled = true;
}

void WeaponsEditor::selectWeapon(int row) {
    m_list.select(row, m_rows.size());
}

void WeaponsEditor::selectHardpoints(int row) {
    if (validRow(row, m_rows.size()))
        m_hardpointRow = row;
}

void WeaponsEditor::addNew() {
    m_list.startAdd();
}

void WeaponsEditor::change() {
    if (!m_list.startChange(m_rows.size()))
        return;
    m_weaponsListEnabled = m_hardpointsListEnabled = false;
}

void WeaponsEditor::chooseCandidate(int index) {
    m_list.chooseCandidate(index, m_candidates.size());
}

void WeaponsEditor::enter() {
    const ListEditing::Pending pending = m_list.pending();
    if (pending != ListEditing::Pending::None && m_list.candidateChosen()) {
        const std::string file =
            parseListItem(m_candidates[static_cast<size_t>(m_list.candidate())]).file;
        if (const auto refused = m_refusedFiles.find(file); refused != m_refusedFiles.end()) {
            m_app.platform().critical(refused->second);
            return;
        }
        WeaponFiles files(m_app, objectName());
        GetFile(files, file,
                pending == ListEditing::Pending::Add ? GetFileMode::Add : GetFileMode::Change, 0);
    }
    if (!m_list.entryShown())
        m_list.focus(FocusTarget::List);
}

void WeaponsEditor::remove() {
    m_list.closeEntry();
    if (m_list.hasSelection(m_rows.size())) {
        const Row& row = m_rows[static_cast<size_t>(m_list.selected())];
        const QString question = QStringLiteral("Are you sure you want to remove the") +
                                 fromCp1252(row.item) + QStringLiteral(" from the ") +
                                 objectName() + QStringLiteral("?");
        m_list.removeSelected(m_app.platform(), m_rows.size(), question,
                              QStringLiteral("The weapon was removed."), [this](size_t gone) {
                                  m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(gone));
                                  const int at = static_cast<int>(gone);
                                  if (m_hardpointRow == at)
                                      m_hardpointRow = -1;
                                  else if (m_hardpointRow > at)
                                      --m_hardpointRow;
                                  if (m_rows.empty())
                                      m_part.HasWeapons = false;
                              });
    }
    m_weaponsListEnabled = m_hardpointsListEnabled = true;
}

std::string WeaponsEditor::selectedHardpointList() const {
    if (!validRow(m_hardpointRow, m_rows.size()))
        return {};
    return m_rows[static_cast<size_t>(m_hardpointRow)].hardpoints;
}

void WeaponsEditor::setSelectedHardpointList(const std::string& text) {
    if (validRow(m_hardpointRow, m_rows.size())) {
        Row& row = m_rows[static_cast<size_t>(m_hardpointRow)];
        // Compared before the assignment, so confirming the entry window with unchanged text keeps
        // the origin note.
        if (row.hardpoints != text)
            row.hardpointsFrom.clear();
        row.hardpoints = text;
    }
}

bool WeaponsEditor::changeHardpointsEnabled() const {
    return !selectedHardpointList().empty();
}

void WeaponsEditor::ok() {
    if (m_part.HasWeapons) {
        std::vector<OdfEntry> weapons;
        std::vector<OdfEntry> hardpoints;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const std::string number = std::to_string(toOneBased(i));
            OdfEntry weapon;
            weapon.Key = "weapon" + number;
            weapon.Value = m_rows[i].value;
            weapons.push_back(std::move(weapon));
            if (!m_rows[i].hardpoints.empty()) {
                OdfEntry list;
                list.Key = "weaponHardpoints" + number;
                list.Value = m_rows[i].hardpoints;
                hardpoints.push_back(std::move(list));
            }
        }
        // Lines no weapon showed stay, unless a renumbered weapon now carries their number:
        // they would arm it.
        for (const OdfEntry& kept : m_unshownHardpoints) {
            const int number = trailingNumber(kept.Key);
            if (number >= 1 && static_cast<size_t>(number) <= m_rows.size())
                continue;
            hardpoints.push_back(kept);
        }
        m_part.Weapons = std::move(weapons);
        m_part.WeaponHardpoints = std::move(hardpoints);
    } else if (m_hadWeapons) {
        // Every weapon was removed: their hardpoint lines go with them.
        m_part.WeaponHardpoints.clear();
    }
}

void WeaponsEditor::cancel() {
    m_part = m_doc.weapons;
}

// This and the three lists below follow the order of m_rows, so a position in any of them is the
// row the select methods expect.
std::vector<std::string> WeaponsEditor::weaponItems() const {
    std::vector<std::string> items;
    items.reserve(m_rows.size());
    for (const Row& row : m_rows)
        items.push_back(row.item);
    return items;
}

std::vector<std::string> WeaponsEditor::hardpointItems() const {
    std::vector<std::string> items;
    items.reserve(m_rows.size());
    for (const Row& row : m_rows)
        items.push_back(row.hardpoints);
    return items;
}

std::vector<QString> WeaponsEditor::weaponOrigins() const {
    std::vector<QString> origins;
    for (const Row& row : m_rows)
        origins.push_back(row.weaponFrom);
    return origins;
}

std::vector<QString> WeaponsEditor::hardpointOrigins() const {
    std::vector<QString> origins;
    for (const Row& row : m_rows)
        origins.push_back(row.hardpointsFrom);
    return origins;
}

} // namespace velko
