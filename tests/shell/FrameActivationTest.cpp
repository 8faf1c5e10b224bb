// The frame window's activation decisions: the splash once per run, the check mark, and
// what the game root's resolution opens or ends; left work offered once the root is known.

#include "shell/FrameActivation.h"
#include "shell/ShellFixture.h"

using namespace velko;
using namespace velko::test;

namespace {

class RecordingFrame : public FrameSteps {
public:
    explicit RecordingFrame(AppState& app) : m_app(app) {}
    QStringList steps;
    bool editor = false;
    /// The user recovers left work: an editor window opens on it.
    bool recovers = false;

    void markConfirmationOff() override { steps << "checkMark"; }
    void showSplash() override {
        steps << "splash";
        // Loading the splash window sets the flag.
        m_app.SplashLoaded = true;
    }
    bool editorOpen() const override { return editor; }
    void openEditor() override { steps << "openEditor"; }
    void endProgram() override { steps << "endProgram"; }
    bool offerRecovery() override {
        steps << "offerRecovery";
        editor = editor || recovers;
        return recovers;
    }

private:
    AppState& m_app;
};

struct ActivationRow {
    const char* name;
    std::string settings; // $GAME: the game root with its separator
    bool editorOpen;
    bool recovers;
    // Answers for the root prompt, in order; a null QString is a cancelled prompt.
    std::deque<QString> typed;
    QStringList first;  // steps of the first activation
    QStringList second; // and of the next one
};

const std::vector<ActivationRow> kRows = {
    {"selectedRootOpensNothing",
     "shownsplash=2.15\r\nselected=$GAME\r\n",
     false,
     false,
     {},
     {"offerRecovery"},
     {}},
    {"splashOnceThenTheRoot",
     "selected=$GAME\r\n",
     false,
     false,
     {},
     {"splash", "offerRecovery"},
     {}},
    // Without the splash, every activation reads the settings again.
    {"checkMarkFromTheSettings",
     "shownsplash=2.15\r\ndisableconfirm=1\r\nselected=$GAME\r\n",
     false,
     false,
     {},
     {"checkMark", "offerRecovery"},
     {"checkMark"}},
    {"rememberedRootOpensAnEditor",
     "shownsplash=2.15\r\nc2root=$GAME\r\n",
     false,
     false,
     {},
     {"offerRecovery", "openEditor"},
     {"openEditor"}},
    // Recovered work takes the place of the editor the root would open.
    {"recoveredWorkOpensInsteadOfAnEditor",
     "shownsplash=2.15\r\nc2root=$GAME\r\n",
     false,
     true,
     {},
     {"offerRecovery"},
     {}},
    {"anOpenEditorStays",
     "shownsplash=2.15\r\nc2root=$GAME\r\n",
     true,
     false,
     {},
     {"offerRecovery"},
     {}},
    {"cancelledPromptEndsTheProgram",
     "shownsplash=2.15\r\n",
     false,
     false,
     {QString()},
     {"endProgram"},
     {}},
};

TEST(FrameActivation, whatEachActivationDoes) {
    for (const ActivationRow& row : kRows) {
        SCOPED_TRACE(row.name);
        ShellFolder folder;
        const std::string game = QDir::toNativeSeparators(folder.path("game")).toStdString() +
                                 QDir::separator().toLatin1();
        std::string settings = row.settings;
        if (const size_t at = settings.find("$GAME"); at != std::string::npos)
            settings.replace(at, 5, game);
        writeFile(folder.settingsPath(), settings);
        RecordingPlatform platform;
        platform.inputs = row.typed;
        AppState app(platform, folder.settingsPath());
        RecordingFrame frame(app);
        frame.editor = row.editorOpen;
        frame.recovers = row.recovers;
        FrameActivation activation(app);

        activation.run(frame);
        EXPECT_EQ(frame.steps, row.first);
        frame.steps.clear();
        if (!row.first.contains("endProgram")) {
            activation.run(frame);
            EXPECT_EQ(frame.steps, row.second);
        }
        EXPECT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    }
}

// These settings lack a shownsplash line, which in the table leads to the splash. The empty step
// list therefore shows that the failure stops the activation before that step. Nothing may be
// thrown out of run(): the error has to arrive as a single message.
TEST(FrameActivation, aFailureIsReportedAndEndsTheActivation) {
    ShellFolder folder;
    writeFile(folder.settingsPath(), "disableconfirm=yes\r\nselected=/nowhere/\r\n");
    RecordingPlatform platform;
    AppState app(platform, folder.settingsPath());
    RecordingFrame frame(app);
    FrameActivation(app).run(frame);
    EXPECT_TRUE(frame.steps.isEmpty());
    // Has to be an ASSERT, because the next check reads the first message.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith("Main / Activate \r"))
        << platform.messages[0].text.toStdString();
}

} // namespace
