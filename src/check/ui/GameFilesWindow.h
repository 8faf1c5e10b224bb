#pragma once
// frmWhereUsed and frmFindInFiles: Where Used and Find in Game Files in a window of their
// own, each a table like the game check's that sorts by any column and filters by a text.
// A double-click or Enter on a line opens the object it belongs to in the editor window,
// after the open editor's save question, with the focus in the box of that line. Where
// Used lists beside the lines that refer to the file what the object itself uses.

#include "check/GameFileRef.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace velko {

class ReferenceSearch;
class MainWindow;

class GameFilesWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { WhereUsed, Find };

    GameFilesWindow(MainWindow& frame, ReferenceSearch& search, Mode mode);

    /// Where Used: lists the references to file (a full path).
    void showWhereUsed(const QString& file);
    /// Find: searches for the query typed.
    void runFind();
    /// Asks the last question again (the tree may have changed).
    void searchAgain();
    /// Opens the object of the line shown at row (as sorted and filtered).
    void openReferenceAt(int row);
    /// The lines shown, as found (references first, then what the object uses).
    const std::vector<GameFileRef>& references() const { return m_refs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAnswer(const std::vector<GameFileRef>& usedBy, const std::vector<GameFileRef>& uses,
                    const QString& failure);
    void addRow(const GameFileRef& ref, const QString& relation);

    MainWindow& m_frame;
    ReferenceSearch& m_search;
    Mode m_mode;
    QString m_file;
    std::vector<GameFileRef> m_refs;

    QLabel* m_summary = nullptr;
    QLineEdit* m_query = nullptr;
    QCheckBox* m_regex = nullptr;
    QCheckBox* m_asSeen = nullptr;
    QPushButton* m_findButton = nullptr;
    QLineEdit* m_filter = nullptr;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QPushButton* m_againButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

} // namespace velko
