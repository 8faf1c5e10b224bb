#pragma once
// A small game tree in a temporary folder, an object of it loaded by the editor's own
// load, the platform double answering the list editors' questions, and the object's
// save, whose ODF a test compares byte for byte. Test executables using it link
// velko_editor.

#include "document/ObjectWriter.h"
#include "editor/ObjectEditor.h"
#include "game/AppState.h"
#include "support/QtTestApp.h"
#include "support/Reports.h"
#include "support/ScriptedPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace velko::test {

/// The real file layer, except that reading a file of the chosen name fails as reading
/// a file without permission does (tests may run as a user who can read everything).
class ReadRefusingFiles : public FileSystem {
public:
    QString refused;
    std::string readBytes(const QString& path) const override {
        if (!refused.isEmpty() && fileNameOf(path) == refused)
            throw FileError(QStringLiteral("File cannot be opened for reading: %1 (Permission "
                                           "denied)")
                                .arg(path));
        return FileSystem::readBytes(path);
    }
};

class ObjectFixture : public ::testing::Test {
protected:
    ObjectFixture() {
        qtApp();
        app.GameRoot = QDir::toNativeSeparators(dir.path()) + QDir::separator();
        app.ErrorPrefix = kPrefix;
        QDir(dir.path()).mkpath(QStringLiteral("odf/ships"));
        QDir(dir.path()).mkpath(QStringLiteral("odf/stations"));
    }

    QString path(const QString& relative) const {
        return QDir::toNativeSeparators(dir.filePath(relative));
    }
    void write(const QString& relative, const std::string& bytes) {
        writeFile(dir.filePath(relative), bytes);
    }
    /// Loads a file of the tree as the editor window does; the load must succeed
    /// without a message.
    void load(const QString& relative) {
        ObjectEditor editor(app, doc);
        ASSERT_EQ(editor.load(path(relative)), LoadOutcome::Loaded)
            << platform.texts().join("|").toStdString();
        ASSERT_TRUE(platform.messages.empty()) << platform.texts().join("|").toStdString();
    }
    /// Saves the object and gives its ODF's bytes.
    std::string saved() {
        EXPECT_TRUE(SaveODF(app, doc)) << platform.texts().join("|").toStdString();
        return readFile(doc.DocPath);
    }

    /// Shows a dialog and lets its first activation run.
    template <typename Window> std::unique_ptr<Window> open() {
        auto window = std::make_unique<Window>(app, doc);
        window->show();
        window->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
        processEvents();
        return window;
    }

    QTemporaryDir dir;
    ReadRefusingFiles files;
    ScriptedPlatform platform{&files};
    AppState app{platform, dir.filePath(QStringLiteral("velko.txt"))};
    Document doc;
};

/// The ODF the writer makes: the main properties, then each section with its lines,
/// framed by its begin and end comments and blank lines, every line ended by CR LF.
inline std::string
odfText(const std::vector<std::string>& mainLines,
        const std::vector<std::pair<std::string, std::vector<std::string>>>& sections) {
    std::string out = "// Begin main properties\r\n\r\n";
    for (const std::string& line : mainLines)
        out += line + "\r\n";
    out += "\r\n// End main properties\r\n";
    for (const auto& [name, lines] : sections) {
        out += "\r\n// Begin " + name + "\r\n\r\n";
        for (const std::string& line : lines)
            out += line + "\r\n";
        out += "\r\n// End " + name + "\r\n";
    }
    return out;
}

} // namespace velko::test
