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
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(kPictureSize);
    m_image1->setAccessibleName(QStringLiteral("Velko"));

    m_lblVer = makeBoldLabel(this, "lblVer", QString());
    m_lblVer->setWordWrap(false);
    QFont version = m_lblVer->font();
    version.setPointSizeF(version.pointSizeF() * 1.5);
    m_lblVer->setFont(version);

    const QString never = QStringLiteral("Never show again for this version");
    m_chkNeverShow = new QCheckBox(never, this);
    m_chkNeverShow->setObjectName(QStringLiteral("chkNeverShow"));
    m_chkNeverShow->setAccessibleName(never);

    m_fraFrame = new QFrame(this);
    m_fraFrame->setObjectName(QStringLiteral("fraFrame"));
    m_fraFrame->setFrameShape(QFrame::Box);
    m_fraFrame->setFrameShadow(QFrame::Sunken);
    m_lblSplash = makeLabel(m_fraFrame, "lblSplash", QString());
    m_lblBugs = makeLabel(m_fraFrame, "lblBugs", QString());

    auto* texts = new QVBoxLayout(m_fraFrame);
    texts->addWidget(m_lblSplash);
    texts->addSpacing(10);
    texts->addWidget(m_lblBugs);
    texts->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(m_image1);
    left->addWidget(m_lblVer, 0, Qt::AlignRight);
    left->addStretch();
    left->addWidget(m_chkNeverShow);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_fraFrame, 1);
    m_fraFrame->setMinimumWidth(460);

    // A click on the window or on any of its pictures and texts closes it; the check box
    // takes its own clicks.
    for (QWidget* target : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_fraFrame),
                            static_cast<QWidget*>(m_image1), static_cast<QWidget*>(m_lblVer),
                            static_cast<QWidget*>(m_lblSplash), static_cast<QWidget*>(m_lblBugs)})
        target->installEventFilter(this);

    connect(m_chkNeverShow, &QCheckBox::toggled, this, &SplashWindow::neverShowChanged);
}

void SplashWindow::loadForm() {
    SetFonts(*this);
    // After a failure the window is shown as far as it was set up.
    reportFailures(m_app, QStringLiteral("Splash load "), QString(), [this] {
        const SplashContent content = m_rules.load();
        // Ticking the box here is a change of the box like any other.
        if (content.neverShow)
            m_chkNeverShow->setChecked(true);
        showText(m_lblVer, content.version);
        showText(m_lblSplash, content.splash);
        showText(m_lblBugs, content.bugs);
        const QPixmap picture = ResourceBitmap(kSplashBitmapResource);
        if (picture.isNull())
            throw std::runtime_error("The program's splash picture (resource 101) is missing.");
        m_image1->setPixmap(picture);
    });
    adjustSize();
}

void SplashWindow::neverShowChanged(bool ticked) {
    if (m_rules.neverShowChanged(ticked))
        return;
    // The file could not be rewritten: the box shows what the file still says.
    const QSignalBlocker quiet(m_chkNeverShow);
    m_chkNeverShow->setChecked(!ticked);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velko
