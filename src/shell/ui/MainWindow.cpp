#include "shell/ui/MainWindow.h"

#include "game/ReportFailures.h"
#include "game/RestoreLastSave.h"
#include "shell/GameRootResolver.h"
#include "shell/StartupChecks.h"
#include "shell/ui/EditMenu.h"
#include "shell/ui/KeepIncludesItem.h"
#include "shell/ui/RecentMenu.h"
#include "shell/ui/Resources.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <stdexcept>

namespace velko {
namespace {

QAction* addCommand(QMenu* menu, const char* name, const QString& caption, const char* keys) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    return action;
}

} // namespace

MainWindow::MainWindow(Platform& platform, const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent), m_app(platform, settingsPath), m_activation(m_app) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velko"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    buildMenus();
    m_rootInUse = new QLabel(this);
    m_rootInUse->setObjectName(QStringLiteral("lblRootInUse"));
    statusBar()->setObjectName(QStringLiteral("sbStatus"));
    statusBar()->addWidget(m_rootInUse, 1);
    showRootInUse();

    // A frame that leaves room around it, in the middle of the screen it starts on.
    const QSize screen = platform.screenSize();
    if (screen.isValid() && !screen.isEmpty()) {
        const QSize size(qMin(1280, screen.width() * 9 / 10), qMin(900, screen.height() * 9 / 10));
        setGeometry(QRect(
            QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
            size));
    }

    loadForm();
}

MainWindow::~MainWindow() = default;

void MainWindow::setEditorWindows(std::unique_ptr<EditorWindowHolder> holder) {
    m_editors = std::move(holder);
}

void MainWindow::buildMenus() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    m_wizardAction =
        addCommand(m_fileMenu, "mnuNew", QStringLiteral("&New Object Wizard"), "Ctrl+N");
    m_openAction = addCommand(m_fileMenu, "mnuOpen", QStringLiteral("&Open Object"), "Ctrl+O");
    m_restoreAction = addCommand(m_fileMenu, "mnuRestore", QStringLiteral("&Restore Last Save..."),
                                 "Ctrl+Shift+R");
    m_fileMenu->addSeparator()->setObjectName(QStringLiteral("mnuSpacer"));
    m_exitAction = addCommand(m_fileMenu, "mnuExit", QStringLiteral("E&xit"), "Ctrl+X");
    addRecentItems(*m_fileMenu, m_exitAction, m_recent,
                   [this](const QString& path) { openRecent(path); });

    // Undo and Redo act on an open object; its window lends the frame its own Edit menu.
    menuBar()->addMenu(makeEditMenu(this, "mnu").menu);

    m_optionsMenu = menuBar()->addMenu(QStringLiteral("&Options"));
    m_optionsMenu->setObjectName(QStringLiteral("mnuOptions"));
    m_changeRootAction =
        addCommand(m_optionsMenu, "mnuChangeRoot", QStringLiteral("&Change C2 Root"), "Ctrl+C");
    m_disableConfirmAction = addCommand(m_optionsMenu, "mnuDisableConfirm",
                                        QStringLiteral("&Disable Save-on-Exit Boxes"), "Ctrl+D");
    m_disableConfirmAction->setCheckable(true);
    m_checkGameFilesAction = addCommand(m_optionsMenu, "mnuCheckGameFiles",
                                        QStringLiteral("Check &Game Files..."), "F7");
    m_whereUsedAction =
        addCommand(m_optionsMenu, "mnuWhereUsed", QStringLiteral("Where &Used..."), "Ctrl+Shift+U");
    m_findAction = addCommand(m_optionsMenu, "mnuFindInFiles",
                              QStringLiteral("&Find in Game Files..."), "Ctrl+Shift+F");
    addKeepIncludesItem(*m_optionsMenu, m_app, "mnuKeepIncludes");

    connect(m_wizardAction, &QAction::triggered, this, [this] { showWizard(); });
    connect(m_openAction, &QAction::triggered, this, [this] { openObject(); });
    connect(m_exitAction, &QAction::triggered, this, [this] { closeMainWindow(); });
    connect(m_restoreAction, &QAction::triggered, this, [this] {
        if (const auto backup = askRestoreLastSave(m_app))
            restoreBackup(m_app, *backup);
    });
    connect(m_changeRootAction, &QAction::triggered, this, [this] { changeRoot(); });
    connect(m_disableConfirmAction, &QAction::triggered, this, [this] { toggleDisableConfirm(); });
    connect(m_checkGameFilesAction, &QAction::triggered, this, [this] { checkGameFiles(); });
    connect(m_whereUsedAction, &QAction::triggered, this, [this] { whereUsedOfChosenFile(); });
    connect(m_findAction, &QAction::triggered, this, [this] { showFindInGameFiles(); });
}

void MainWindow::loadForm() {
    reportFailures(m_app, QStringLiteral("Main / Load "), QString(), [this] {
        m_app.ErrorPrefix = buildErrorPrefix();
        const QIcon icon = resourceIcon(kMainIconResource);
        if (icon.isNull())
            throw std::runtime_error("The program's main icon (resource 104) is missing.");
        setWindowIcon(icon);
        m_app.SplashLoaded = false;
        m_app.RootSelected = false;
        m_app.DisableConfirm = false;
    });
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Queued, so that the frame is on the screen before the first question is asked.
    QTimer::singleShot(0, this, &MainWindow::runActivation);
}

void MainWindow::runActivation() {
    m_activation.run(*this);
    showRootInUse();
}

void MainWindow::showRootInUse() {
    const QString text = rootInUseText(m_app.GameRoot);
    m_rootInUse->setText(text);
    m_rootInUse->setAccessibleName(text);
}

void MainWindow::markConfirmationOff() {
    m_disableConfirmAction->setChecked(true);
}

bool MainWindow::editorOpen() const {
    return editorWindow() != nullptr;
}

void MainWindow::openEditor() {
    openEditorWindow(std::nullopt);
}

bool MainWindow::offerRecovery() {
    // The question is about the game root just found: the status line names it already.
    showRootInUse();
    return m_editors && m_editors->offerRecovery();
}

void MainWindow::endProgram() {
    closeMainWindow();
}

void MainWindow::showSplash() {
    // The splash is shown inside the activation: the activation goes on with the game
    // root once it has closed, so it does not start a second activation.
    if (!m_splashFactory)
        return;
    if (std::unique_ptr<QDialog> splash = m_splashFactory(*this))
        splash->exec();
}

void MainWindow::execFrameDialog(const DialogFactory& factory) {
    if (!factory)
        return;
    std::unique_ptr<QDialog> dialog = factory(*this);
    if (!dialog)
        return;
    dialog->exec();
    dialog.reset();
    runActivation();
}

QMdiSubWindow* MainWindow::editorWindow() const {
    return m_editors ? m_editors->subWindow() : nullptr;
}

void MainWindow::openEditorWindow(const std::optional<QString>& file) {
    // An open editor window closes first with its own close handling (the save question,
    // which cannot cancel the close).
    if (m_editors)
        m_editors->open(file);
}

void MainWindow::showWizard() {
    if (!m_wizard)
        return;
    // The new object opens before the activation that follows the wizard's closing, which
    // then leaves that editor window alone.
    if (const std::optional<QString> made = m_wizard(*this); made && m_editors)
        m_editors->open(*made);
    runActivation();
}

void MainWindow::closeMainWindow() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The editor window closes with its own close handling; then the program ends. A save
    // the user asked for that failed keeps the editor, and the program, open.
    if (m_editors && !m_editors->close()) {
        event->ignore();
        return;
    }
    // The game check's window is no child of the frame: it goes with it.
    if (m_gameCheck)
        m_gameCheck->close();
    if (m_searches)
        m_searches->closeAll();
    event->accept();
}

void MainWindow::openObject() {
    // The frame's Open always asks for the file.
    openEditorWindow(std::nullopt);
}

void MainWindow::openRecent(const QString& path) {
    if (m_recent.stillThere(path))
        openEditorWindow(path);
}

void MainWindow::changeRoot() {
    execFrameDialog(m_rootManagerFactory);
}

void MainWindow::toggleDisableConfirm() {
    // A checkable action has already changed its mark when this runs.
    const bool wasOn = !m_disableConfirmAction->isChecked();
    try {
        const ToggleResult result = toggleConfirmOption(m_app, wasOn);
        m_disableConfirmAction->setChecked(result.checkMarkOn);
        m_app.platform().info(result.message);
    } catch (const std::exception& error) {
        // The settings file could not be rewritten: the option stays as it was.
        m_disableConfirmAction->setChecked(wasOn);
        m_app.ReportHandledError(QStringLiteral("Main / Disable Save-on-Exit Boxes "), QString(),
                                 describeFailure(error));
    }
}

void MainWindow::checkGameFiles() {
    if (!m_gameCheck && m_gameCheckFactory)
        m_gameCheck = m_gameCheckFactory(*this);
    if (!m_gameCheck)
        return;
    m_gameCheck->show();
    m_gameCheck->raise();
    m_gameCheck->activateWindow();
}

void MainWindow::showWhereUsed(const QString& file) {
    if (m_searches)
        m_searches->showWhereUsed(file);
}

void MainWindow::showFindInGameFiles() {
    if (m_searches)
        m_searches->showFind();
}

void MainWindow::whereUsedOfChosenFile() {
    if (!m_searches)
        return;
    const std::optional<OpenFileChoice> chosen =
        platform().openFile(QStringLiteral("Where Used: choose a game file"),
                            QStringLiteral("Game files (*.odf *.wav);;All files (*)"),
                            m_app.gamePath(QStringLiteral("odf")));
    if (chosen)
        m_searches->showWhereUsed(chosen->path);
}

} // namespace velko
