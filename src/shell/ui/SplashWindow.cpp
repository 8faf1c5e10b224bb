#include "shell/ui/SplashWindow.h"

#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "platform/qt/DialogText.h"
#include "shell/ui/DialogControls.h"
#include "shell/ui/FormUtils.h"
#include "shell/ui/Resources.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

namespace velko {
namespace {

constexpr QSize kPictureSize(338, 156);

void showText(QLabel* label, const QString& text) {
    label->setText(toDisplayLineBreaks(text));
    label->setAccessibleName(label->text());
}

} // namespace

SplashWindow::SplashWindow(AppState& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_app(app), m_rules(app) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Velko"));
    setModal(true);
    // Without a frame of its own, a thin line sets the window off from what lies below.
    setStyleSheet(QStringLiteral("QDialog#frmSplash { border: 1px solid #4a5a78; }"));
    buildControls();
    loadForm();
}

void SplashWindow::buildControls() {
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setFixedSize(kPictureSize);
    m_picture->setAccessibleName(QStringLiteral("Velko"));

    m_versionLabel = makeBoldLabel(this, "lblVer", QString());
    m_versionLabel->setWordWrap(false);
    QFont version = m_versionLabel->font();
    version.setPointSizeF(version.pointSizeF() * 1.5);
    m_versionLabel->setFont(version);

    const QString never = QStringLiteral("Never show again for this version");
    m_neverShowBox = new QCheckBox(never, this);
    m_neverShowBox->setObjectName(QStringLiteral("chkNeverShow"));
    m_neverShowBox->setAccessibleName(never);

    m_textFrame = new QFrame(this);
    m_textFrame->setObjectName(QStringLiteral("fraFrame"));
    m_textFrame->setFrameShape(QFrame::Box);
    m_textFrame->setFrameShadow(QFrame::Sunken);
    m_splashLabel = makeLabel(m_textFrame, "lblSplash", QString());
    m_bugsLabel = makeLabel(m_textFrame, "lblBugs", QString());

    auto* texts = new QVBoxLayout(m_textFrame);
    texts->addWidget(m_splashLabel);
    texts->addSpacing(10);
    texts->addWidget(m_bugsLabel);
    texts->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(m_picture);
    left->addWidget(m_versionLabel, 0, Qt::AlignRight);
    left->addStretch();
    left->addWidget(m_neverShowBox);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_textFrame, 1);
    m_textFrame->setMinimumWidth(460);

    // A click on the window or on any of its pictures and texts closes it; the check box
    // takes its own clicks.
    for (QWidget* target :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(m_textFrame),
          static_cast<QWidget*>(m_picture), static_cast<QWidget*>(m_versionLabel),
          static_cast<QWidget*>(m_splashLabel), static_cast<QWidget*>(m_bugsLabel)})
        target->installEventFilter(this);

    connect(m_neverShowBox, &QCheckBox::toggled, this, &SplashWindow::neverShowChanged);
}

void SplashWindow::loadForm() {
    SetFonts(*this);
    // After a failure the window is shown as far as it was set up.
    reportFailures(m_app, QStringLiteral("Splash load "), QString(), [this] {
        const SplashContent content = m_rules.load();
        // Ticking the box here is a change of the box like any other.
        if (content.neverShow)
            m_neverShowBox->setChecked(true);
        showText(m_versionLabel, content.version);
        showText(m_splashLabel, content.splash);
        showText(m_bugsLabel, content.bugs);
        const QPixmap picture = resourceBitmap(kSplashBitmapResource);
        if (picture.isNull())
            throw std::runtime_error("The program's splash picture (resource 101) is missing.");
        m_picture->setPixmap(picture);
    });
    adjustSize();
}

void SplashWindow::neverShowChanged(bool ticked) {
    if (m_rules.neverShowChanged(ticked))
        return;
    // The file could not be rewritten: the box shows what the file still says.
    const QSignalBlocker quiet(m_neverShowBox);
    m_neverShowBox->setChecked(!ticked);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    // Enter goes on, as a click does; the window has no button for it to press.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace velko
