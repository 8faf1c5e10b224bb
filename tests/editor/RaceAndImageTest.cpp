/*
 * Loads small object files into an editor window and checks what the object's race and picture do
 * to the form and the document. The two table tests build a fresh harness for each case, so
 * nothing a load disables, shows or names carries over to the next one. Each load goes through
 * loadGiven, after which the tests read the form, the document, the messages and the outcome. The
 * last two tests separate a bad picture, which is reported while the load still succeeds, from an
 * unforeseen exception, which breaks the load.
 */
#include "LoaderHarness.h"

#include "document/MainProperties.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

// The order matters: the race test collects disabled boxes in this order and compares whole
// vectors, so each case must list its boxes the same way.
const std::vector<std::string> kCosts = {"txtCostCrew", "txtCostDilithium", "txtCostLatinum",
                                         "txtCostMetal", "txtCostBiomatter"};

// An object's race lines and the form expected after loading them. A race that the form does not
// adapt to leaves the bracketed label, icon 0 and the previous race name.
struct RaceCase {
    const char* name;
    std::string races; // race lines of the object
    std::string officers;
    std::vector<std::string> disabled;
    int icon;
    std::string caption; // the previous object's race name was "Previous"
};

// Disabling adds up over repeated race lines, while label, icon and caption follow the last one.
// With borg and then romulan, borg disables latinum and biomatter; romulan alone would disable
// just biomatter, yet latinum stays disabled too.
TEST(RaceSpecific, raceAdaptsLabelCostsIconAndCaption) {
    const std::vector<RaceCase> cases = {
        {"romulan", "race = romulan", "Centurions", {"txtCostBiomatter"}, 106, "Romulan Warbird"},
        {"species8472",
         "race = Species8472",
         "Pilots",
         {"txtCostCrew", "txtCostDilithium", "txtCostLatinum", "txtCostMetal"},
         101,
         "Species 8472 Warbird"},
        {"borgInAnyCase",
         "race = BORG",
         "Power Nodes",
         {"txtCostLatinum", "txtCostBiomatter"},
         102,
         "Borg Warbird"},
        {"federation",
         "race = federation",
         "Officers",
         {"txtCostBiomatter"},
         104,
         "Federation Warbird"},
        {"klingon", "race = Klingon", "Officers", {"txtCostBiomatter"}, 105, "Klingon Warbird"},
        {"cardassian",
         "race = cardassian",
         "Officers",
         {"txtCostBiomatter"},
         103,
         "Cardassian Warbird"},
        {"otherRaceChangesNothing", "race = ferengi", "(Officers)", {}, 0, "Previous Warbird"},
        {"noRace", "", "(Officers)", {}, 0, "Previous Warbird"},
        {"quotedRaceLosesItsQuotes",
         "race = \"borg\"",
         "Power Nodes",
         {"txtCostLatinum", "txtCostBiomatter"},
         102,
         "Borg Warbird"},
        {"secondRaceNeverEnablesAField",
         "race = borg\r\nrace = romulan",
         "Centurions",
         {"txtCostLatinum", "txtCostBiomatter"},
         106,
         "Romulan Warbird"},
    };
    for (const RaceCase& c : cases) {
        // The race text goes in without a line end of its own, so a case with two races carries
        // the break between them and an empty one leaves a blank line.
        LoaderHarness h(
            TreeFiles{{"odf/ships/a.odf", "unitName = Warbird\r\n" + c.races +
                                              "\r\nlatinumCost = 50\r\nbiomatterCost = 20\r\n"}});
        // Set before the load, so that a race which changes nothing shows up as "Previous Warbird"
        // in the caption.
        h.doc.RaceName = "Previous";
        h.loadGiven("odf/ships/a.odf");
        EXPECT_EQ(h.form.officersLabel, c.officers) << c.name;
        std::vector<std::string> disabled;
        for (const std::string& cost : kCosts)
            if (!h.box(cost).enabled)
                disabled.push_back(cost);
        EXPECT_EQ(disabled, c.disabled) << c.name;
        EXPECT_EQ(h.form.iconId, c.icon) << c.name;
        EXPECT_EQ(h.form.caption, c.caption) << c.name;
        EXPECT_EQ(h.doc.RaceName + " Warbird", c.caption) << c.name;
        // Compared with the box rather than a fixed text, so this holds for any spelling of the
        // race and for an object without one.
        EXPECT_EQ(h.doc.RaceKey, h.box("txtRace").text) << c.name;
        EXPECT_EQ(h.doc.ObjectName, "Warbird") << c.name;
        // Disabled fields keep their text.
        EXPECT_EQ(h.box("txtCostLatinum").text, "50") << c.name;
        EXPECT_EQ(h.box("txtCostBiomatter").text, "20") << c.name;
        EXPECT_TRUE(h.messages().isEmpty()) << c.name;
    }
}

struct ImageCase {
    const char* name;
    TreeFiles files;   // besides the object
    QString odf;       // the object's path
    // Appended directly after the unitName line, so each line here must bring its own line end.
    std::string extra; // lines of the object besides unitName
    std::string state; // see imageState
};

// The image control as text.
std::string imageState(const LoaderHarness& h) {
    // Visibility and picture are reported separately: "visible" alone means the control is shown
    // but holds no picture, and the size appears once one was loaded.
    std::string out = h.form.imageVisible ? "visible" : "hidden";
    if (!h.form.image.isNull())
        out += " shown " + std::to_string(h.form.image.width()) + "x" +
               std::to_string(h.form.image.height());
    return out;
}

// The bitmap named after the object file is looked for first, then the one named by basename.
// Folder and file names match in any case, but an upper-case .ODF extension is not replaced, so
// FDESTROY.ODF finds no picture. With an image folder, a missing basename hides the control, while
// a basename without a bitmap leaves it as it was.
TEST(LoadImage, pictureIsNamedAfterTheOdfOrItsBasename) {
    const QString ships = QStringLiteral("bitmaps/AdmiralsLog/ShipImages/");
    const std::string bmp = bitmapBytes();
    const QString odf = QStringLiteral("odf/ships/fdestroy.odf");
    const std::vector<ImageCase> cases = {
        {"namedAfterTheOdf",
         {{ships + "fdestroy.bmp", bmp}, {ships + "fbase.bmp", bmp}},
         odf,
         "basename = fbase\r\n",
         "visible shown 4x3"},
        {"bitmapInOtherCase", {{ships + "FDestroy.BMP", bmp}}, odf, "", "visible shown 4x3"},
        {"foldersInOtherCase",
         {{"BITMAPS/admiralslog/shipIMAGES/fdestroy.bmp", bmp}},
         odf,
         "",
         "visible shown 4x3"},
        {"basenameWhenTheOdfHasNoBitmap",
         {{ships + "fbase.bmp", bmp}},
         odf,
         "BaseName = \"fbase\"\r\n",
         "visible shown 4x3"},
        {"basenameWithoutBitmapLeavesTheImageAsItWas",
         {{ships + "other.bmp", bmp}},
         odf,
         "basename = fbase\r\n",
         "visible"},
        {"neitherBitmapNorBasenameHidesTheImage", {{ships + "other.bmp", bmp}}, odf, "", "hidden"},
        {"upperCaseExtensionIsNotReplaced",
         {{ships + "fdestroy.bmp", bmp}},
         "odf/ships/FDESTROY.ODF",
         "",
         "hidden"},
        {"noImageFolderChangesNothing", {{"bitmaps/other/fdestroy.bmp", bmp}}, odf, "", "visible"},
    };
    for (const ImageCase& c : cases) {
        // A copy, because the table is const and the object's own file has to join the tree.
        TreeFiles files = c.files;
        files.emplace_back(c.odf, "unitName = Cube\r\n" + c.extra);
        LoaderHarness h(files);
        h.loadGiven(c.odf);
        EXPECT_TRUE(h.messages().isEmpty()) << c.name << h.messages().join("|").toStdString();
        EXPECT_EQ(imageState(h), c.state) << c.name;
    }
}

TEST(LoadImage, unreadableBitmapIsReportedAndTheClosingStepsStillRun) {
    const QString bitmap = QStringLiteral("bitmaps/AdmiralsLog/ShipImages/fdestroy.bmp");
    LoaderHarness h({{"odf/ships/fdestroy.odf", "unitName = Cube\r\nrace = borg\r\n"},
                     {bitmap, "BM this is no bitmap"}});
    // A different name beforehand, so that finding "Cube" afterwards proves the load replaced it.
    h.doc.ObjectName = "Previous object";
    h.loadGiven("odf/ships/fdestroy.odf");
    EXPECT_EQ(h.messages(),
              QStringList{report("LoadImage ", "Cube",
                                 "The picture cannot be read: " + h.tree.path(bitmap) +
                                     " is not a valid bitmap.")});
    EXPECT_TRUE(h.form.image.isNull());
    EXPECT_EQ(h.form.caption, "Borg Cube");
    EXPECT_EQ(h.doc.ObjectName, "Cube");
    EXPECT_EQ(h.outcome, LoadOutcome::Loaded);
}

// The file layer failing in an unforeseen way (not a file error) breaks off the
// classification: reported, the closing steps skipped, and the load counts as broken.
class FaultyListing : public FileSystem {
public:
    FolderContents listContents(const QString& folder) const override {
        // Just the picture folder fails; other listings go to the real file system, so the load
        // gets as far as the picture. The comparison is case-sensitive, so the test tree must
        // spell the folder this way.
        if (folder.endsWith("ShipImages"))
            throw std::runtime_error("Unexpected failure while listing the pictures.");
        return FileSystem::listContents(folder);
    }
};

TEST(PopulateForm, unexpectedFailureIsReportedAndBreaksTheLoad) {
    // Declared before the harness, which receives its address, so that it is destroyed after it.
    FaultyListing faulty;
    LoaderHarness h({{"odf/ships/a.odf", "unitName = Cube\r\nrace = borg\r\n"},
                     {"bitmaps/AdmiralsLog/ShipImages/a.bmp", bitmapBytes()}},
                    &faulty);
    h.loadGiven("odf/ships/a.odf");
    EXPECT_EQ(h.messages(), QStringList{report("ViewODF / PopulateForm", "",
                                               "Unexpected failure while listing the pictures.")});
    EXPECT_EQ(h.outcome, LoadOutcome::Broken);
    // The boxes were filled before the failure, whereas the caption and the document's object
    // name, set in the closing steps, keep their initial values.
    EXPECT_EQ(h.box("txtClass").text, "Cube");
    EXPECT_EQ(h.form.caption, "Object Definitions");
    EXPECT_EQ(h.doc.ObjectName, "");
}

} // namespace
