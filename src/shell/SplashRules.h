#pragma once
// The rules of the splash window (frmSplash): what it shows, whether its "Never show
// again for this version" box starts ticked, and what ticking and clearing the box do to
// the settings file. The window shows the texts and forwards the box's changes here.

#include <QString>

namespace velko {

class AppState;

/// Names in the credits paragraph. The program's own settings, kept in one place.
struct SplashCredits {
    QString author;
    QString contact;
    QString tester;
    QString webContributor;
};
SplashCredits defaultSplashCredits();

/// What the splash window shows once loaded.
struct SplashContent {
    /// chkNeverShow starts ticked: a shownsplash line names this version.
    bool neverShow = false;
    /// "v" and the version text, e.g. "v2.15".
    QString version;
    /// Disclaimer, credits and "Click anywhere on this screen to go on.".
    QString splash;
    /// The recently fixed faults.
    QString bugs;
};

class SplashRules {
public:
    explicit SplashRules(AppState& app, SplashCredits credits = defaultSplashCredits());

    /// The splash window's load: reads the settings file (creating it empty when
    /// missing) up to the first shownsplash line that ends with the version text, builds
    /// the texts and sets SplashLoaded. Throws FileError when the file cannot be read;
    /// nothing is set then.
    SplashContent load();

    /// chkNeverShow changed. Ticked: the file holds "shownsplash=" and the version text
    /// in place of every shownsplash line (or appended). Cleared: every shownsplash line
    /// is removed. Failures are reported as "Splash FSO writer "; the file then stays as
    /// it was. Returns whether the file now holds the choice.
    bool neverShowChanged(bool ticked);

    static QString versionLabel();
    QString splashText() const;
    static QString bugsText();

private:
    AppState& m_app;
    SplashCredits m_credits;
};

} // namespace velko
