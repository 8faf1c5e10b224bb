/*
 * Checks how the root given to a check becomes the folder it reads and the paths it prints. The
 * first test covers single paths, for roots from the command line and from the settings; the
 * second covers paths inside longer texts, where setRootEntries has to tell first which names lie
 * in the root.
 */
#include "check/ReportPaths.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace velko;

namespace {

struct RootCase {
    const char* name;
    const char* root;
    // Decides the form for a relative root: "game/" from the command line prints
    // game/odf/ships/a.odf, "game" from the settings prints the absolute path.
    ReportPaths::RootGiven given;
    const char* checked;    ///< the root the check reads
    const char* printed;    ///< how odf/ships/a.odf is printed
    const char* rootItself; ///< how the root itself is printed
};

TEST(ReportPaths, pathsAreNamedFromWhereTheCommandRan) {
    using G = ReportPaths::RootGiven;
    // The working folder is /work/mod throughout. For "../../game" the two steps up lead to /, so
    // the check reads /game/, but the printed path keeps the steps as they were given. The root
    // that is read ends in a slash in every row; the printed root never does.
    const std::vector<RootCase> cases = {
        {"the working folder", ".", G::OnCommandLine, "/work/mod/", "odf/ships/a.odf", "."},
        {"dot slash", "./", G::OnCommandLine, "/work/mod/", "odf/ships/a.odf", "."},
        {"a folder below", "game/", G::OnCommandLine, "/work/mod/game/", "game/odf/ships/a.odf",
         "game"},
        {"dots and double slashes", "./game//./data", G::OnCommandLine, "/work/mod/game/data/",
         "game/data/odf/ships/a.odf", "game/data"},
        {"climbing out", "../../game", G::OnCommandLine, "/game/", "../../game/odf/ships/a.odf",
         "../../game"},
        {"absolute", "/srv/game", G::OnCommandLine, "/srv/game/", "/srv/game/odf/ships/a.odf",
         "/srv/game"},
        {"absolute with dots", "/srv/x/../game/", G::OnCommandLine, "/srv/game/",
         "/srv/game/odf/ships/a.odf", "/srv/game"},
        {"from the settings file", "/srv/game/", G::FromSettings, "/srv/game/",
         "/srv/game/odf/ships/a.odf", "/srv/game"},
        {"from the settings file, relative", "game", G::FromSettings, "/work/mod/game/",
         "/work/mod/game/odf/ships/a.odf", "/work/mod/game"},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportPaths paths(QString::fromLatin1(c.root), QStringLiteral("/work/mod"), c.given);
        EXPECT_EQ(paths.root(), QString::fromLatin1(c.checked));
        EXPECT_EQ(paths.file(QStringLiteral("odf/ships/a.odf")), QString::fromLatin1(c.printed));
        // An empty name stands for the root itself.
        EXPECT_EQ(paths.file(QString()), QString::fromLatin1(c.rootItself));
    }
}

TEST(ReportPaths, pathsInATextFollowTheSameRule) {
    ReportPaths paths(QStringLiteral("../game"), QStringLiteral("/work/mod"));
    // Files come first, folders second. A name in neither list, such as nothere.odf, is left alone
    // in the texts below.
    paths.setRootEntries(
        {QStringLiteral("events.dat"), QStringLiteral("dynamic_localized_strings.h")},
        {QStringLiteral("odf"), QStringLiteral("bitmaps")});
    // A folder's name alone is not enough: in "no folder of odf holds" the word stays, while
    // odf/a.odf gets the prefix. In quotes, a path may contain a space, and the prefix goes after
    // the opening quote.
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"Include cycle: odf/a.odf is included again by odf/b.odf.",
         "Include cycle: ../game/odf/a.odf is included again by ../game/odf/b.odf."},
        {"Include file not found: nothere.odf (included by odf/base/x.odf).",
         "Include file not found: nothere.odf (included by ../game/odf/base/x.odf)."},
        {"No ship picture: bitmaps/AdmiralsLog/ShipImages holds no a.bmp",
         "No ship picture: ../game/bitmaps/AdmiralsLog/ShipImages holds no a.bmp"},
        {"not in dynamic_localized_strings.h, so",
         "not in ../game/dynamic_localized_strings.h, so"},
        {"which events.dat does not have", "which ../game/events.dat does not have"},
        // Names read from game files, the folder words and paths outside the root stay.
        {"weapon1 names the weapon beams/x, but no folder of odf holds beams/x.odf.",
         "weapon1 names the weapon beams/x, but no folder of odf holds beams/x.odf."},
        {"names /etc/passwd, which lies outside", "names /etc/passwd, which lies outside"},
        {"Folder cannot be listed: \"odf/my ships\".",
         "Folder cannot be listed: \"../game/odf/my ships\"."},
    };
    for (const auto& [text, printed] : texts)
        EXPECT_EQ(paths.text(QString::fromLatin1(text)), QString::fromLatin1(printed)) << text;

    // From the root itself, texts stay as they are.
    ReportPaths here(QStringLiteral("."), QStringLiteral("/work/mod"));
    // Even a known folder gets no prefix here, since paths from the root "." are printed without
    // one.
    here.setRootEntries({}, {QStringLiteral("odf")});
    EXPECT_EQ(here.text(QStringLiteral("by odf/b.odf.")), QStringLiteral("by odf/b.odf."));
}

} // namespace
