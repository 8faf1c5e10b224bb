#include "shell/ui/ChangeRootWindow.h"

#include "platform/qt/DialogText.h"
#include "platform/Text.h"
#include "game/AppState.h"
#include "shell/ui/FormUtils.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velko {

QString ChangeRootHeadText() {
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
    m_lblHead = new QLabel(this);
    m_lblHead->setObjectName(QStringLiteral("lblHead"));
    m_lblHead->setWordWrap(true);
    m_lblHead->setMinimumWidth(440);

    const QString select = QStringLiteral("Select the folder you wish to use as root:");
    m_lblSelect = new QLabel(select, this);
    m_lblSelect->setObjectName(QStringLiteral("lblSelect"));
    m_lblSelect->setAccessibleName(select);

    m_folderList = new QComboBox(this);
    m_folderList->setObjectName(QStringLiteral("boxDirs"));
    m_folderList->setAccessibleName(select);
    m_folderList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_folderList->setMinimumContentsLength(40);
    m_lblSelect->setBuddy(m_folderList);

    m_addButton = new QPushButton(QStringLiteral("Add..."), this);
    m_addButton->setObjectName(QStringLiteral("cmdAdd"));
    m_addButton->setAccessibleName(QStringLiteral("Add..."));
    m_saveButton = new QPushButton(QStringLiteral("Save"), this);
    m_saveButton->setObjectName(QStringLiteral("cmdExit"));
    m_saveButton->setAccessibleName(QStringLiteral("Save"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addButton);
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblHead);
    layout->addSpacing(8);
    layout->addWidget(m_lblSelect);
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
    const QString head = ChangeRootHeadText();
    m_lblHead->setText(toDisplayLineBreaks(head));
    m_lblHead->setAccessibleName(toDisplayLineBreaks(head));
    try {
        m_list.Load();
    } catch (const std::exception& error) {
        // The file's other lines are unknown: saving would replace them, so it is not
        // offered. The close box still leaves everything as it was.
        m_app.ReportHandledError(QStringLiteral("Change Root / Load "), QString(),
                                 QString::fromStdString(error.what()));
    }
    m_saveButton->setEnabled(m_list.canSave());
    showList();
    adjustSize();
    CenterForm(*this, m_app);
    SetFonts(*this);
}

void ChangeRootWindow::showList() {
    const QSignalBlocker quiet(m_folderList);
    m_folderList->clear();
    for (size_t i = 0; i < m_list.entries().size(); ++i)
        m_folderList->addItem(m_list.entryText(i));
    m_folderList->setCurrentIndex(static_cast<int>(m_list.selected()));
}

void ChangeRootWindow::addFolder() {
    if (m_list.Add() != AddOutcome::Added)
        return;
    // The new folder is listed last; the selection stays where it was.
    const QSignalBlocker quiet(m_folderList);
    m_folderList->addItem(m_list.entryText(m_list.entries().size() - 1));
}

void ChangeRootWindow::saveAndClose() {
    try {
        m_list.Save();
    } catch (const std::exception& error) {
        // The settings file, GameRoot and RootSelected are as they were; the window stays
        // so that the user can try again or close it.
        m_app.ReportHandledError(QStringLiteral("Change Root / Save "), QString(),
                                 QString::fromStdString(error.what()));
        return;
    }
    accept();
}

} // namespace velko
