#pragma once
// The rules of the build menu editor frmBuild, without its widgets. The object's build
// items are listed by the unit name of the ODF each names, beside that file's name; the
// candidates are the ships and stations lying directly in odf/ships and odf/stations.
// The editor rewrites its copy of the build menu on OK, which the window gives the object;
// Cancel gives back what the dialog found.
//
// An item the editor cannot show by its unit name (its ODF is missing, unreadable or
// has no unitName line) stays listed with its file name and a marker, and OK writes it
// back with its value as it stood, at its place. An item whose key is not a numbered
// build-item key keeps its key; the numbered ones are numbered from 0 again on OK.

#include "document/ListEditing.h"
#include "document/ObjectParts.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velko {

class AppState;
class FolderListings;
struct Document;

class BuildMenuEditor {
public:
    /// What CreateList does with the item it made.
    enum class ListMode { New, Add, Change };
    /// What lblHead shows.
    enum class Head { ReadingFiles, LoadingCurrent, Help };

    BuildMenuEditor(AppState& app, const Document& doc);

    /// Called whenever lblHead's text changes during the scan, so that the window can
    /// paint it before the scan goes on.
    void onHeadChanged(std::function<void()> shown) { m_headChanged = std::move(shown); }

    /// The activation: takes a copy of the object's build menu and lists its items and the
    /// candidates.
    void PopulateForm();
    /// Reads the unit name of the ODF fileName (found in the odf folder or below it) and
    /// puts the item into the list as mode says. Gives whether the item was made.
    bool CreateList(ListMode mode, const std::string& fileName, FolderListings& listings);
    /// Fills the candidates from every file directly in odf/ships and odf/stations.
    void LoadNew(FolderListings& listings);

    /// lstBuildItems click at a 0-based row.
    void selectItem(int row);
    /// boxNew choice at a 0-based index.
    void selectCandidate(int index);
    /// cmdAdd and cmdChange: the candidate picker with its caption.
    void add();
    void change();
    /// cmdEnter: the chosen candidate added or put in place of the selected item. A file
    /// whose name the item's line cannot carry is refused with a message, the picker open.
    void enter();
    /// cmdRemove: asks, then removes the selected item.
    void remove();
    /// cmdOK: rewrites BuildItems from the list. Gives whether the dialog may close.
    bool ok();
    /// cmdCancel: BuildItems as the dialog found them.
    void cancel();
    /// The build menu as the window leaves it, for the object.
    const BuildMenu& part() const { return m_part; }

    // What the window shows.
    QString caption() const;
    Head head() const { return m_head; }
    QString headText() const;
    std::vector<std::string> itemTexts() const;
    /// For each lstBuildItems item: where its line comes from while an included file sets
    /// it and it is unchanged ("from odf/base/station.odf, line 12"), else empty.
    std::vector<QString> itemOrigins() const;
    const std::vector<std::string>& candidates() const { return m_candidates; }
    int selectedItem() const { return m_list.selected(); }
    int selectedCandidate() const { return m_list.candidate(); }
    bool changeEnabled() const { return m_itemsEnabled; }
    bool removeEnabled() const { return m_itemsEnabled; }
    bool pickerVisible() const { return m_list.entryShown(); }
    bool enterEnabled() const { return m_list.candidateChosen(); }
    /// Where the last command sent the focus: Add New and Change to the picker.
    FocusTarget takeFocus() { return m_list.takeFocus(); }
    /// lblSelect: the picker's caption for Add New or Change.
    QString selectText() const;

    /// The markers of items listed by their file name alone.
    static const std::string kNotFound;
    static const std::string kUnreadable;
    static const std::string kNoUnitName;

private:
    /// One entry of lstBuildItems.
    struct Row {
        std::string text;
        /// The key written on OK; empty: the next build-item number.
        std::string key;
        /// The value written on OK for an item the editor could not read.
        std::optional<std::string> keptValue;
        /// Where the item's line comes from while an included file sets it.
        QString from;
    };

    void setHead(Head head);
    QString className() const;
    /// The unit name of an ODF, or why there is none.
    struct UnitName {
        std::optional<std::string> name;
        /// The marker of the item listed without a name.
        std::string marker;
        /// The failure to report, empty when the file was read.
        QString failure;
    };
    UnitName unitNameOf(const std::string& fileName, FolderListings& listings);

    AppState& m_app;
    const Document& m_doc;
    BuildMenu m_part;
    std::function<void()> m_headChanged;
    bool m_populated = false;
    Head m_head = Head::ReadingFiles;
    std::vector<Row> m_rows;
    std::vector<std::string> m_candidates;
    /// The candidates' files whose names the item's line cannot carry, with the message.
    std::map<std::string, QString> m_refusedFiles;
    ListEditing m_list;
    bool m_itemsEnabled = false;
};

} // namespace velko
