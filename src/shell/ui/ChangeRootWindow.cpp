#include "shell/ui/ChangeRootWindow.h"

#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "platform/Text.h"
#include "platform/qt/DialogText.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/FormUtils.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace velko {

QString changeRootHeadText() {
    const QString cr{QChar(CR)};
    return QStringLiteral("Select a directory to use as the working root folder. ") +
           QStringLiteral(
               "This directory needs to have the same structure as the normal Corvane ") +
           QStringLiteral("2 root folder. A DIRECTORY THAT DOES NOT HAVE ") +
           QStringLiteral(
               "THE SAME STRUCTURE AS THE NORMAL ROOT FOLDER WILL CAUSE VELKO TO CRASH.") +
           cr + cr + QStringLiteral("The folder must contain the following:") + cr + cr +
           QStringLiteral("Files - events.dat and dynamic_localized_strings.h") + cr + cr +
           QStringLiteral("Folders (with subfolders) - odf, sprites and techtree");
}

ChangeRootWindow::ChangeRootWindow(AppState& app, QWidget* parent)
    : QDialog(parent), m_app(app), m_list(app) {
    setObjectName(QStringLiteral("frmChangeRoot"));
    setWindowTitle(QStringLiteral("Change Root"));
    setModal(true);
    buildControls();
    loadForm();
}

void ChangeRootWindow::buildControls() {
    m_headLabel = makeLabel(this, "lblHead", QString());
    m_headLabel->setMinimumWidth(440);

    const QString select = QStringLiteral("Select the folder you wish to use as root:");
    m_selectLabel = makeLabel(this, "lblSelect", select, false);
    m_selectLabel->setAccessibleName(select);

    m_folderList = new QComboBox(this);
    m_folderList->setObjectName(QStringLiteral("boxDirs"));
    m_folderList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_folderList->setMinimumContentsLength(40);
    labelFor(m_selectLabel, m_folderList);

    m_addButton = makeButton(this, "cmdAdd", QStringLiteral("&Add..."));
    m_saveButton = makeButton(this, "cmdExit", QStringLiteral("Save"));
    // Enter saves the choice; Add... is Alt+A, or Enter once it has the focus.
    m_saveButton->setDefault(true);

    auto* buttons = buttonRow({m_addButton}, true);
    buttons->addWidget(m_saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_headLabel);
    layout->addSpacing(8);
    layout->addWidget(m_selectLabel);
    layout->addWidget(m_folderList);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(m_folderList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_list.select(static_cast<size_t>(index));
    });
    connect(m_addButton, &QPushButton::clicked, this, &ChangeRootWindow::addFolder);
    connect(m_saveButton, &QPushButton::clicked, this, &ChangeRootWindow::saveAndClose);
}

void ChangeRootWindow::loadForm() {
    const QString head = changeRootHeadText();
    m_headLabel->setText(toDisplayLineBreaks(head));
    m_headLabel->setAccessibleName(toDisplayLineBreaks(head));
    // When the load fails, the file's other lines are unknown: saving would replace them,
    // so it is not offered. The close box still leaves everything as it was.
    reportFailures(m_app, QStringLiteral("Change Root / Load "), QString(),
                   [this] { m_list.load(); });
    m_saveButton->setEnabled(m_list.canSave());
    showList();
    adjustSize();
    CenterForm(*this, m_app);
    SetFonts(*this);
}

void ChangeRootWindow::showList() {
    QStringList texts;
    for (size_t i = 0; i < m_list.entries().size(); ++i)
        texts << m_list.entryText(i);
    // The window's own filling of the box is no choice of the user's.
    const QSignalBlocker quiet(m_folderList);
    showItems(*m_folderList, texts, static_cast<int>(m_list.selected()));
}

void ChangeRootWindow::addFolder() {
    // The new folder is listed last; the selection stays where it was.
    if (m_list.add() == AddOutcome::Added)
        showList();
}

void ChangeRootWindow::saveAndClose() {
    // When the save fails, the settings file, GameRoot and RootSelected are as they were;
    // the window stays so that the user can try again or close it.
    if (reportFailures(m_app, QStringLiteral("Change Root / Save "), QString(),
                       [this] { m_list.save(); }))
        accept();
}

} // namespace velko
