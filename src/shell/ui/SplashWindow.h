#pragma once
// frmSplash: the greeting at start-up, a modal window without a frame showing the splash
// picture, the version, a disclaimer with credits and the recently fixed faults. A click
// anywhere on it, Enter or Escape closes it; its check box keeps it from showing again for
// this version (Space ticks it, wherever the focus).
// The rules are SplashRules'; the window shows its content and forwards the box.

#include "shell/SplashRules.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;

namespace velko {

class AppState;

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    /// Builds the window and runs its load.
    explicit SplashWindow(AppState& app, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void loadForm();
    void neverShowChanged(bool ticked);

    AppState& m_app;
    SplashRules m_rules;

    QLabel* m_picture = nullptr;
    QFrame* m_textFrame = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_splashLabel = nullptr;
    QLabel* m_bugsLabel = nullptr;
    QCheckBox* m_neverShowBox = nullptr;
};

} // namespace velko
