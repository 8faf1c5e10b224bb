#pragma once
// The rules of the weapons editor frmWeapons, without its widgets. The object carries its
// weapons as numbered pairs of lines: weaponN names a weapon ODF by its base name and
// weaponHardpointsN lists the hardpoints that weapon fires from. The editor shows each
// weapon by the display name its ODF gives, beside its hardpoint list, lets the user add,
// replace and remove weapons and edit the lists, and on OK rebuilds Weapons and
// WeaponHardpoints, renumbered from 1, in its copy of the weapons, which the window gives
// the object on OK. Nothing reaches a file before the object is saved.

#include "document/ListEditing.h"
#include "document/ObjectParts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velko {

class AppState;
class WeaponFiles;
struct Document;

/// What GetFile does with the item it makes.
enum class GetFileMode { Load, Add, Change };

class WeaponsEditor {
public:
    /// Works on a copy of the weapons of doc.
    WeaponsEditor(AppState& app, const Document& doc);

    /// lblHead: "Reading in weapons for ", ObjectName and "..." while the weapons are read,
    /// "Creating list of available weapons..." while the candidates are listed, then
    /// RaceName, a space, ObjectName and "'s Weapons ".
    const std::string& headText() const { return m_head; }

    /// The window's activation. The first one runs PopForm, and calls headChanged each time
    /// lblHead changes, so that the window can paint the new text before the next scan.
    /// The activation that follows the hardpoint entry window (afterHardpointEntry) fills
    /// nothing: the lists are never filled twice.
    void activate(bool afterHardpointEntry, const std::function<void()>& headChanged = {});

    /// lstWeapons click at a 0-based row: Change Weapon and Remove Weapon become possible.
    void selectWeapon(int row);
    /// lstHPs click at a 0-based row.
    void selectHardpoints(int row);
    /// cmdAddNew: shows the new-weapon box for an addition.
    void addNew();
    /// cmdChange: the lists wait while the new-weapon box is shown for a replacement.
    void change();
    /// boxNewWeapon click at a 0-based index.
    void chooseCandidate(int index);
    /// cmdEnter: the chosen candidate's file is added or replaces the selected weapon. A
    /// file whose name the weapon's line cannot carry is refused with a message.
    void enter();
    /// cmdRemove: asks, then removes the selected weapon with its hardpoint list.
    void remove();
    /// The selected hardpoint list, which the entry window starts from.
    std::string selectedHardpointList() const;
    /// The entry window's result: the selected hardpoint list becomes text, as typed.
    void setSelectedHardpointList(const std::string& text);
    /// cmdOK: Weapons and WeaponHardpoints rebuilt from the lists.
    void ok();
    /// cmdCancel and the close box: the weapons as they were when the window opened.
    void cancel();
    /// The weapons as the window leaves them, for the object.
    const WeaponList& part() const { return m_part; }

    /// lstWeapons items: display name, " | ", base name and ".odf".
    std::vector<std::string> weaponItems() const;
    /// lstHPs items: one hardpoint list per weapon, possibly empty.
    std::vector<std::string> hardpointItems() const;
    /// For each lstWeapons and lstHPs item: where its line comes from while an included
    /// file sets it and it is unchanged ("from odf/base/cruise1.odf, line 12"), else empty.
    std::vector<QString> weaponOrigins() const;
    std::vector<QString> hardpointOrigins() const;
    /// boxNewWeapon items: name, " | ", file name.
    const std::vector<std::string>& candidateItems() const { return m_candidates; }
    /// Selected positions, -1 for none.
    int selectedWeapon() const { return m_list.selected(); }
    int selectedHardpoints() const { return m_hardpointRow; }
    int selectedCandidate() const { return m_list.candidate(); }

    bool changeEnabled() const { return m_list.selected() >= 0; }
    bool removeEnabled() const { return m_list.selected() >= 0; }
    /// Change Hardpoints: while the selected hardpoint list is not empty.
    bool changeHardpointsEnabled() const;
    bool weaponsListEnabled() const { return m_weaponsListEnabled; }
    bool hardpointsListEnabled() const { return m_hardpointsListEnabled; }
    /// lblEnterNew, boxNewWeapon and cmdEnter shown.
    bool newWeaponShown() const { return m_list.entryShown(); }
    bool enterEnabled() const { return m_list.candidateChosen(); }
    /// Where the last command sent the focus: Add New Weapon and Change Weapon to the
    /// new-weapon box, a completed Enter to lstWeapons.
    FocusTarget takeFocus() { return m_list.takeFocus(); }

    // The routines of the window, open to tests.
    /// Fills the lists from the document and builds the candidate list.
    void PopForm(const std::function<void()>& headChanged = {});
    /// Finds the weapon ODF fileName, reads its display name and makes a list item of it
    /// as mode says; row is the weapon's position in Weapons for Load.
    void GetFile(WeaponFiles& files, const std::string& fileName, GetFileMode mode, size_t row);
    /// Builds the candidate list.
    void LoadNewWeapons(WeaponFiles& files);

    /// The markers shown in place of the display name of a weapon whose ODF was not found,
    /// could not be read, or has no "wpnName" line.
    static constexpr const char* kNotFound = "(not found)";
    static constexpr const char* kUnreadable = "(unreadable)";
    static constexpr const char* kNoName = "(no wpnName line)";

private:
    /// One weapon of the list: its item, its hardpoint list and the value its line gets.
    struct Row {
        std::string item;
        std::string hardpoints;
        std::string value;
        /// Where the weapon line and its hardpoint line come from, for inherited ones.
        QString weaponFrom;
        QString hardpointsFrom;
    };

    /// A weapon ODF looked up and read: its display name, or the marker it is listed
    /// under and, for a file that was not found or read, why.
    struct WeaponFile {
        std::optional<std::string> name;
        const char* marker;
        QString path;
        QString failure;
    };
    WeaponFile readWeaponFile(WeaponFiles& files, const std::string& fileName);
    /// One message at opening for the weapons listed under a marker because their files
    /// could not be read.
    void reportUnshownWeapons();
    /// A path as the user knows it: relative to the game root where it lies in it.
    QString shownPath(const QString& path) const;
    void hideNewWeapon();
    QString objectName() const;

    AppState& m_app;
    const Document& m_doc;
    WeaponList m_part;
    bool m_hadWeapons;
    std::string m_head;
    std::vector<Row> m_rows;
    /// The weapon hardpoint lines that no listed weapon showed, in their order.
    std::vector<OdfEntry> m_unshownHardpoints;
    /// The weapons of this opening whose files could not be read, with why.
    QStringList m_unshown;
    std::vector<std::string> m_candidates;
    /// The candidates' files whose names the weapon's line cannot carry, with the message.
    std::map<std::string, QString> m_refusedFiles;
    ListEditing m_list;
    int m_hardpointRow = -1;
    bool m_weaponsListEnabled = true;
    bool m_hardpointsListEnabled = true;
};

} // namespace velko
