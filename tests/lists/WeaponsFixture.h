#pragma once
// A game root in a temporary folder with weapon ODFs where a test puts them, and an
// object loaded from its ODF by the editor's own load, so that the weapons and
// hardpoints editors see the tables as the loader files them and a save writes them.

#include "editor/ObjectEditor.h"
#include "support/GameFixture.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace velko::test {

/// Lines joined with CR LF, a CR LF after the last.
inline std::string crlfLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

class WeaponsFixture : public ::testing::Test, protected GameFixture {
protected:
    /// fs: the file layer under the platform, or the fixture's failing one.
    explicit WeaponsFixture(FileSystem* fs = nullptr) : GameFixture({}, fs) {
        tree.addFolder(QStringLiteral("odf/ships"));
    }

    QString gameFile(const QString& relative) const { return tree.path(relative); }
    void write(const QString& relative, const std::string& bytes) {
        writeFile(gameFile(relative), bytes);
    }
    /// A weapon ODF whose wpnName line gives name in double quotes after "= ".
    void weapon(const QString& relative, const std::string& name) {
        write(relative, "// weapon\r\nwpnName = \"" + name + "\"\r\ndamage = 10\r\n");
    }

    /// The ship odf/ships/ship.odf with these lines after its unitName and race, loaded
    /// as the editor window loads it.
    void loadShip(const std::vector<std::string>& lines) {
        std::vector<std::string> all{"unitName = \"Meridian Class\"", "race = \"federation\""};
        all.insert(all.end(), lines.begin(), lines.end());
        write("odf/ships/ship.odf", crlfLines(all));
        editor = std::make_unique<ObjectEditor>(app, doc);
        ASSERT_EQ(editor->load(QDir::toNativeSeparators(gameFile("odf/ships/ship.odf"))),
                  LoadOutcome::Loaded)
            << platform.texts().join("\n").toStdString();
        ASSERT_TRUE(editor->activate());
        ASSERT_TRUE(platform.messages.empty()) << platform.texts().join("\n").toStdString();
    }
    /// Saves the object as the editor's Save does and gives the ODF's bytes on disk.
    std::string save() {
        platform.messages.clear();
        EXPECT_EQ(editor->save(), ObjectEditor::Next::ReloadSaved);
        EXPECT_EQ(platform.texts(), QStringList{"All files successfully saved."});
        return readFile(gameFile("odf/ships/ship.odf"));
    }
    /// The main section of the saved ship.
    static std::vector<std::string> mainSection() {
        return {"// Begin main properties", "", "unitName = \"Meridian Class\"",
                "race = \"federation\"",    "", "// End main properties"};
    }
    /// The saved ship: the main section, then each section framed as the writer frames it.
    static std::string
    saved(const std::vector<std::pair<std::string, std::vector<std::string>>>& sections) {
        std::vector<std::string> lines = mainSection();
        for (const auto& [name, body] : sections) {
            lines.insert(lines.end(), {"", "// Begin " + name, ""});
            lines.insert(lines.end(), body.begin(), body.end());
            lines.insert(lines.end(), {"", "// End " + name});
        }
        return crlfLines(lines);
    }

    std::unique_ptr<ObjectEditor> editor;
};

} // namespace velko::test
