/*
 * Turns the settings file's splash suppression into the state of a tick box and back, and composes
 * the texts shown beside it. Loading compares shownsplash lines with the running version and fills
 * a SplashContent; a change of the box rewrites or removes those lines. Both directions open their
 * own SettingsFile on the application's path, so the file alone carries the choice from one to the
 * other.
 */
#include "shell/SplashRules.h"

#include "game/AppState.h"
#include "game/ReportFailures.h"
#include "platform/Text.h"
#include "shell/SettingsFile.h"

namespace velko {
namespace {

const QString kIndent = QString(10, u' ');

// Only the last four characters of a shownsplash line are compared with the version.
bool namesThisVersion(const std::string& line, const std::string& version) {
    // With version "2.15", "shownsplash=2.15" matches, and so does "shownsplash=12.15". A version
    // text such as "2.5" or "10.15" is not four characters long and matches no line, so the box
    // then starts unticked.
    return SettingsFile::beginsWith(line, "shownsplash") && version.size() == 4 &&
           line.size() >= 4 && line.compare(line.size() - 4, 4, version) == 0;
}

} // namespace

SplashCredits defaultSplashCredits() {
    return SplashCredits{QStringLiteral("the Velko maintainers"), kMaintainerContact,
                         QStringLiteral("the Velko test team"),
                         QStringLiteral("the Velko web team")};
}

SplashRules::SplashRules(AppState& app, SplashCredits credits)
    : m_app(app), m_credits(std::move(credits)) {}

SplashContent SplashRules::load() {
    SplashContent content;
    // The same conversion setSplashSuppressed uses when it writes the line, so the two compare
    // byte for byte.
    const std::string version = toCp1252(versionText());
    SettingsFile settings(m_app.files(), m_app.settingsPath());
    for (const auto& line : settings.readLines(true)) {
        if (namesThisVersion(line, version)) {
            content.neverShow = true;
            break;
        }
    }
    content.version = versionLabel();
    content.splash = splashText();
    content.bugs = bugsText();
    // Set after the file has been read: an exception from readLines leaves the flag untouched.
    m_app.SplashLoaded = true;
    return content;
}

bool SplashRules::neverShowChanged(bool ticked) {
    // The rewrite's exceptions end here, so the caller learns of a failure from the returned
    // false.
    return reportFailures(m_app, QStringLiteral("Splash FSO writer "), QString(), [&] {
        SettingsFile settings(m_app.files(), m_app.settingsPath());
        if (ticked)
            settings.setSplashSuppressed();
        else
            settings.clearSplashSuppressed();
    });
}

QString SplashRules::versionLabel() {
    return QStringLiteral("v") + versionText();
}

QString SplashRules::splashText() const {
    const QString cr{QChar(CR)};
    return QStringLiteral("Velko is not a product of the publisher or the developers of "
                          "Corvane II, and its author does not work for them. Neither they "
                          "nor the author are responsible for anything that happens to your "
                          "game or your computer through the use of this program.") +
           cr + cr + QStringLiteral("Velko was written by ") + m_credits.author +
           QStringLiteral(" (") + m_credits.contact + QStringLiteral("). Testing: ") +
           m_credits.tester + QStringLiteral(". Web site: ") + m_credits.webContributor +
           QStringLiteral(".") + cr + cr +
           QStringLiteral("Click anywhere on this screen to go on.");
}

QString SplashRules::bugsText() {
    const QString cr{QChar(CR)};
    // Each carriage return plus indent starts a new item; the last two literals have none between
    // them and form one item.
    return QStringLiteral("Recently fixed bugs: ") + cr + kIndent +
           QStringLiteral("-Names menu now enables properly.") + cr + kIndent +
           QStringLiteral("-New option to disable confirm boxes.") + cr + kIndent +
           QStringLiteral("-Finally got sick of dealing with bad code on splash") +
           QStringLiteral(" screen - some file writing thereby improved.");
}

} // namespace velko
