#pragma once
// A game root in a temporary folder with a sound-event table and a sounds folder, the
// platform double over a file layer that a test can make fail, and an object whose
// events name blocks of the table.

#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velko::test {

class SoundsFixture : public ::testing::Test, protected GameFixture {
protected:
    SoundsFixture() {
        doc.ObjectName = "Meridian Class";
        doc.RaceKey = "federation";
    }

    QString gameFile(const QString& relative) const { return tree.path(relative); }
    void writeTable(const std::string& bytes) { writeFile(gameFile("events.dat"), bytes); }
    std::string table() const { return readFile(gameFile("events.dat")); }

    /// The object's event keys, each naming a block by its value.
    void events(const std::vector<std::pair<std::string, std::string>>& keysAndValues) {
        for (const auto& [key, value] : keysAndValues) {
            OdfEntry e;
            e.Key = key;
            e.Value = value;
            e.ValueType = "String";
            doc.sounds.Sounds.push_back(e);
        }
        doc.sounds.HasSounds = !doc.sounds.Sounds.empty();
    }
};

} // namespace velko::test
