// The one form of reporting an unexpected failure.

#include "shell/ShellFixture.h"

using namespace velko;
using namespace velko::test;

namespace {

// Two handled errors go through AppState, and the recording platform keeps the messages they
// produce. The expected text is the prefix, the location, the extra text, one carriage return and
// the description, joined with nothing in between. The trailing space of "SaveODF " is therefore
// what separates it from "Galaxy".
TEST(ErrorReport, prefixLocationExtraLineBreakAndDescription) {
    RecordingPlatform platform;
    AppState app(platform, "velko.txt");
    app.ErrorPrefix = buildErrorPrefix("someone@example.org");
    app.ReportHandledError("Main / Activate ", "", "File not found: velko.txt");
    app.ReportHandledError("SaveODF ", "Galaxy", "The disk is full.");

    // Stops the test on a wrong count, because both messages are read by index below.
    ASSERT_EQ(platform.messages.size(), 2u);
    const QString prefix =
        "A handled error has occurred. The program may not crash, but you should restart it. "
        "Please report the following in e-mail to someone@example.org: \r\r";
    EXPECT_EQ(platform.messages[0].text, prefix + "Main / Activate \rFile not found: velko.txt");
    EXPECT_EQ(platform.messages[1].text, prefix + "SaveODF Galaxy\rThe disk is full.");
    for (const RecordedMessage& m : platform.messages) {
        EXPECT_EQ(m.title, "Velko II");
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
        EXPECT_EQ(m.icon, MsgIcon::Critical);
    }
    // The program's own address is the default.
    EXPECT_TRUE(buildErrorPrefix().endsWith(kMaintainerContact + ": \r\r"));
}

} // namespace
