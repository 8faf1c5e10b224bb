#pragma once
// frmMain: the frame window. A multi-document window whose content is the object editor
// window, with the File and Options menus. Its load builds the error prefix and clears
// the start-up flags; its activation runs the start-up checks and finds the game root.

#include "document/Document.h"
#include "game/AppState.h"
#include "shell/FrameActivation.h"
#include "shell/RecentObjects.h"
#include "shell/ui/EditorWindowHolder.h"
#include "shell/ui/FrameCommands.h"
#include "shell/ui/GameFileSearches.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;

namespace velko {

class MainWindow : public QMainWindow, public FrameCommands, private FrameSteps {
    Q_OBJECT
public:
    /// Builds one of the frame's modal dialogs (splash, root folder manager).
    using DialogFactory = std::function<std::unique_ptr<QDialog>(MainWindow&)>;
    /// Shows the new object wizard modally; gives the new object's ODF when one was made.
    using WizardOpener = std::function<std::optional<QString>(MainWindow&)>;

    MainWindow(Platform& platform, const QString& settingsPath, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppState& app() { return m_app; }
    /// The one open object, shared by the editor window and its list editors.
    Document& document() { return m_doc; }
    Platform& platform() { return m_app.platform(); }
    QMdiArea* mdiArea() const { return m_mdi; }

    /// Where the editor window comes in. Until it is set, no editor window opens.
    void setEditorWindows(std::unique_ptr<EditorWindowHolder> holder);
    EditorWindowHolder* editorWindows() const { return m_editors.get(); }

    // Where the frame's dialogs built elsewhere come in. Until one is set, its command
    // opens nothing.
    void setWizard(WizardOpener opener) { m_wizard = std::move(opener); }
    void setRootManagerFactory(DialogFactory factory) { m_rootManagerFactory = std::move(factory); }
    void setSplashFactory(DialogFactory factory) { m_splashFactory = std::move(factory); }
    /// The game check's window: a window of its own beside the frame, made on first use;
    /// it closes with the frame.
    void setGameCheckFactory(DialogFactory factory) { m_gameCheckFactory = std::move(factory); }
    QDialog* gameCheckWindow() const { return m_gameCheck.get(); }
    /// The Where Used and Find in Game Files windows; until they are set, their commands
    /// open nothing.
    void setGameFileSearches(std::unique_ptr<GameFileSearches> searches) {
        m_searches = std::move(searches);
    }
    GameFileSearches* gameFileSearches() const { return m_searches.get(); }

    /// The activation steps: while the splash window has not been loaded in this run, the
    /// start-up checks (and the splash); then the game root resolution, which may open
    /// the editor window or end the program. They run when the window is first shown and
    /// after each modal dialog that the frame opened has closed; not for message boxes
    /// and not when the user comes back from another application.
    void runActivation();

    /// The editor window now in the frame, if any.
    QMdiSubWindow* editorWindow() const;

    // FrameCommands
    void openEditorWindow(const std::optional<QString>& file) override;
    void showWizard() override;
    void closeMainWindow() override;
    RecentObjects* recentObjects() override { return &m_recent; }
    void showWhereUsed(const QString& file) override;
    void showFindInGameFiles() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    /// The frame's load: the error prefix, the icon and the start-up flags.
    void loadForm();
    // FrameSteps
    void markConfirmationOff() override;
    /// The one place where the splash window is shown, modally, during the start-up
    /// checks. Loading it sets SplashLoaded.
    void showSplash() override;
    bool editorOpen() const override;
    void openEditor() override;
    void endProgram() override;
    bool offerRecovery() override;
    /// Shows a dialog of the frame modally; once it has closed the frame is the active
    /// window again, so the activation steps run.
    void execFrameDialog(const DialogFactory& factory);

    /// The status line names the game root in use.
    void showRootInUse();
    void openObject();
    /// A recent object chosen in the File menu.
    void openRecent(const QString& path);
    void changeRoot();
    void toggleDisableConfirm();
    /// Shows the game check's window (made on first use), which checks the tree.
    void checkGameFiles();
    /// Where Used from the frame's menu, where no object is open: for a file the user
    /// chooses.
    void whereUsedOfChosenFile();

    AppState m_app;
    Document m_doc;
    FrameActivation m_activation;
    RecentObjects m_recent{m_app};

    QMdiArea* m_mdi = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_optionsMenu = nullptr;
    QAction* m_wizardAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_exitAction = nullptr;
    QAction* m_restoreAction = nullptr;
    QAction* m_changeRootAction = nullptr;
    QAction* m_disableConfirmAction = nullptr;
    QAction* m_checkGameFilesAction = nullptr;
    QAction* m_whereUsedAction = nullptr;
    QAction* m_findAction = nullptr;
    QLabel* m_rootInUse = nullptr;

    /// The one object editor window and the menu bar it borrows.
    std::unique_ptr<EditorWindowHolder> m_editors;
    bool m_shownOnce = false;

    WizardOpener m_wizard;
    DialogFactory m_rootManagerFactory;
    DialogFactory m_splashFactory;
    DialogFactory m_gameCheckFactory;
    std::unique_ptr<QDialog> m_gameCheck;
    std::unique_ptr<GameFileSearches> m_searches;
};

} // namespace velko
