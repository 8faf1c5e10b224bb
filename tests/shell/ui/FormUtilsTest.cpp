/*
 * Checks how windows are placed on the screen, how a typeface is applied to a whole form and how
 * icons are fetched by number. The position is tested first as plain arithmetic and then through a
 * real widget, with the screen size coming from the scripted platform, which also records the
 * message of a failure. Widgets and icons need the Qt application, so qtApp() has to run before
 * them; the arithmetic does without it.
 */
#include "support/QtTestApp.h"

#include "game/AppState.h"
#include "shell/CenterPosition.h"
#include "shell/ui/FormUtils.h"
#include "shell/ui/Resources.h"
#include "support/ScriptedPlatform.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace velko;
using namespace velko::test;

namespace {

struct CenterRow {
    const char* name;
    QSize window;
    QSize screen;
    QPoint expected;
};

// Half of the free width goes to the left and a quarter of the free height above: 800 by 400 on
// 1600 by 1200 gives 400 and 200. A window larger than the screen gets negative values, (1600 -
// 2000) / 2 = -200. Fractions are rounded, so (1200 - 402) / 4 = 199.5 becomes 200.
TEST(CenterPosition, centresAcrossAndAQuarterDown) {
    const std::vector<CenterRow> rows = {
        {"fitsTheScreen", {800, 400}, {1600, 1200}, {400, 200}},
        {"largerThanTheScreen", {2000, 1600}, {1600, 1200}, {-200, -100}},
        {"sameSizeAsTheScreen", {1600, 1200}, {1600, 1200}, {0, 0}},
        {"halvesRoundToNearest", {801, 402}, {1600, 1200}, {400, 200}},
        {"smallWindow", {10, 10}, {1366, 768}, {678, 190}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(centerPosition(row.window, row.screen), row.expected) << row.name;
}

class FormUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        app.ErrorPrefix = buildErrorPrefix();
    }
    ScriptedPlatform platform;
    AppState app{platform, QString()};
};

TEST_F(FormUtilsTest, centerFormMovesTheWindowKeepingItsSize) {
    QWidget form;
    form.setObjectName("frmWeapons");
    form.resize(800, 400);
    CenterForm(form, app);
    EXPECT_EQ(form.pos(), QPoint(400, 200));
    EXPECT_EQ(form.size(), QSize(800, 400));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FormUtilsTest, centerFormWithoutAScreenSizeReportsAndLeavesTheWindow) {
    // A default QSize is invalid, which stands for a platform that cannot tell its screen size.
    platform.screen = QSize();
    QWidget form;
    // The message names the form by this object name, not by a window title.
    form.setObjectName("frmWeapons");
    form.setGeometry(30, 40, 800, 400);
    CenterForm(form, app);

    EXPECT_EQ(form.pos(), QPoint(30, 40));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, buildErrorPrefix() + "Failed to center form frmWeapons");
    EXPECT_EQ(platform.messages[0].title, "Velko II");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::Ok);
}

// Sizes and styles are set to unusual values first, so a font replaced as a whole, and not just in
// its family, would show up.
TEST_F(FormUtilsTest, setFontsChangesTheTypefaceOnlyOnEveryControl) {
    QWidget form;
    auto* label = new QLabel("Reading files...", &form);
    QFont bold = label->font();
    bold.setFamily("Courier");
    bold.setPointSize(13);
    bold.setBold(true);
    bold.setItalic(true);
    label->setFont(bold);
    auto* frame = new QGroupBox("Costs", &form);
    // Sits inside the group box and not directly in the form, so it is reached only if nested
    // controls are visited too.
    auto* box = new QLineEdit(frame);
    QFont small = box->font();
    small.setPointSize(7);
    box->setFont(small);
    auto* button = new QPushButton("OK", &form);
    auto* menus = new QMenuBar(&form);
    QMenu* menu = menus->addMenu("&File");

    SetFonts(form);

    for (QWidget* control : std::vector<QWidget*>{label, frame, box, button, menus, menu})
        EXPECT_EQ(control->font().family(), "Tahoma") << control->metaObject()->className();
    EXPECT_EQ(label->font().pointSize(), 13);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());
    EXPECT_EQ(box->font().pointSize(), 7);
    EXPECT_FALSE(box->font().bold());
}

TEST(ResourceIcon, sixDistinctRaceIconsAndNothingElse) {
    qtApp();
    std::vector<QImage> images;
    for (int number = 101; number <= 106; ++number) {
        const QIcon icon = resourceIcon(number);
        ASSERT_FALSE(icon.isNull()) << number;
        // Drawn at one common size, so that two images differ by their content and not by their
        // dimensions.
        images.push_back(icon.pixmap(32, 32).toImage());
    }
    // Starting j at i + 1 compares each pair once, 15 pairs for six icons. The numbers just
    // outside the range, 100 and 107, must give no icon.
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << 101 + i << " and " << 101 + j;
    EXPECT_TRUE(resourceIcon(100).isNull());
    EXPECT_TRUE(resourceIcon(107).isNull());
}

} // namespace
