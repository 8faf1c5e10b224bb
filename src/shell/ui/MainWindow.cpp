#include "shell/ui/MainWindow.h"

#include "shell/StartupChecks.h"
#include "shell/ui/Resources.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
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

QString describe(const std::exception& error) {
    return QString::fromStdString(error.what());
}

} // namespace

MainWindow::MainWindow(Platform& platform, const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent), m_app(platform, settingsPath), m_resolver(m_app) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velko"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    buildMenus();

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
    m_mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));
    m_mnuNew = addCommand(m_mnuFile, "mnuNew", QStringLiteral("&New Object Wizard"), "Ctrl+N");
    m_mnuOpen = addCommand(m_mnuFile, "mnuOpen", QStringLiteral("&Open Object"), "Ctrl+O");
    m_mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuSpacer"));
    m_mnuExit = addCommand(m_mnuFile, "mnuExit", QStringLiteral("E&xit"), "Ctrl+X");

    m_mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    m_mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    m_mnuChangeRoot =
        addCommand(m_mnuOptions, "mnuChangeRoot", QStringLiteral("&Change C2 Root"), "Ctrl+C");
    m_mnuDisableConfirm = addCommand(m_mnuOptions, "mnuDisableConfirm",
                                     QStringLiteral("&Disable Save-on-Exit Boxes"), "Ctrl+D");
    m_mnuDisableConfirm->setCheckable(true);
    m_mnuCheckGameFiles =
        addCommand(m_mnuOptions, "mnuCheckGameFiles", QStringLiteral("Check &Game Files..."), "F7");

    connect(m_mnuNew, &QAction::triggered, this, [this] { showWizard(); });
    connect(m_mnuOpen, &QAction::triggered, this, [this] { openObject(); });
    connect(m_mnuExit, &QAction::triggered, this, [this] { closeMainWindow(); });
    connect(m_mnuChangeRoot, &QAction::triggered, this, [this] { changeRoot(); });
    connect(m_mnuDisableConfirm, &QAction::triggered, this, [this] { toggleDisableConfirm(); });
    connect(m_mnuCheckGameFiles, &QAction::triggered, this, [this] { checkGameFiles(); });
}

void MainWindow::loadForm() {
    try {
        m_app.ErrorPrefix = BuildErrorPrefix();
        const QIcon icon = ResourceIcon(kMainIconResource);
        if (icon.isNull())
            throw std::runtime_error("The program's main icon (resource 104) is missing.");
        setWindowIcon(icon);
        m_app.SplashLoaded = false;
        m_app.RootSelected = false;
        m_app.DisableConfirm = false;
    } catch (const std::exception& error) {
        m_app.ReportHandledError(QStringLiteral("Main / Load "), QString(), describe(error));
    }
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
    try {
        if (!m_app.SplashLoaded) {
            const StartupCheckResult checks = RunStartupChecks(m_app);
            if (checks.checkMarkOn)
                m_mnuDisableConfirm->setChecked(true);
            if (!checks.splashSuppressed)
                showSplash();
        }
        switch (m_resolver.ResolveGameRoot()) {
        case RootOutcome::OpenEditor:
            // An editor window that is open stays as it is: replacing it would ask
            // about, and could rewrite, an object the user has just opened or made.
            if (!editorWindow())
                openEditorWindow();
            break;
        case RootOutcome::EndProgram:
            closeMainWindow();
            break;
        case RootOutcome::Done:
            m_doc.OpenGivenFile = false;
            break;
        }
    } catch (const std::exception& error) {
        m_app.ReportHandledError(QStringLiteral("Main / Activate "), QString(), describe(error));
    }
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

void MainWindow::openEditorWindow() {
    // An open editor window closes first with its own close handling (the save question,
    // which cannot cancel the close).
    if (m_editors)
        m_editors->open();
}

void MainWindow::showWizard() {
    execFrameDialog(m_wizardFactory);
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
    event->accept();
}

void MainWindow::openObject() {
    // After a save the flag still names the saved file; the frame's Open always asks.
    m_doc.OpenGivenFile = false;
    openEditorWindow();
}

void MainWindow::changeRoot() {
    execFrameDialog(m_rootManagerFactory);
}

void MainWindow::toggleDisableConfirm() {
    // A checkable action has already changed its mark when this runs.
    const bool wasOn = !m_mnuDisableConfirm->isChecked();
    try {
        const ToggleResult result = ToggleConfirmOption(m_app, wasOn);
        m_mnuDisableConfirm->setChecked(result.checkMarkOn);
        m_app.platform().info(result.message);
    } catch (const std::exception& error) {
        // The settings file could not be rewritten: the option stays as it was.
        m_mnuDisableConfirm->setChecked(wasOn);
        m_app.ReportHandledError(QStringLiteral("Main / Disable Save-on-Exit Boxes "), QString(),
                                 describe(error));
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

} // namespace velko
