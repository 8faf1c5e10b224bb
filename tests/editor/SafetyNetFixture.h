#pragma once
// A small game with one ship in two trees and the sound-event table, and the edits of a
// save touching its object, its trees and its sounds; the game's own files apart from
// the backups.

#include "LoaderHarness.h"

#include "lists/SoundsEditor.h"
#include "techtree/TechTreeFiles.h"

#include <gtest/gtest.h>

namespace velko::test {

inline const QString kSafeShip = QStringLiteral("odf/ships/fscout.odf");

inline const TreeFiles kSafeGame = {
    {kSafeShip, "unitName = \"Scout\"\r\nrace = \"federation\"\r\nmaxHealth = 100\r\n"
                "eventSelect = \"scout_select\"\r\n"},
    {"techtree/tech1.tt", "// first tree\r\nfscout.odf\t1 fyard.odf\r\nfyard.odf\t0\r\n"},
    {"techtree/tech2.tt", "fyard.odf\t0\r\n"},
    {"events.dat", "scout_select{\r\n\tSound <klingon> \"k.wav\"\r\n}\r\n"},
    {"sounds/beep.wav", "RIFF"},
};

/// The box's text changed as the user types it.
inline void typeInto(LoaderHarness& h, std::string_view control, const std::string& text) {
    h.form.field(control).text = text;
}

/// The object's state in both trees and a sound added, as the editors' OK leaves them.
inline void editTreesAndSound(LoaderHarness& h) {
    h.doc.trees.TechTrees = ReadTechTrees(h.app, h.doc).trees;
    ASSERT_EQ(h.doc.trees.TechTrees.size(), 2u);
    for (TechTree& tree : h.doc.trees.TechTrees) {
        tree.State = kStateFree;
        tree.PreReqs.clear();
        if (tree.LineNo == kNoEntryLine)
            tree.LineNo = kAppendEntry;
    }
    SoundsEditor sounds(h.app, h.doc);
    sounds.open();
    h.platform.openFiles.push_back(
        OpenFileChoice{h.tree.path("sounds/beep.wav"), QStringLiteral("beep.wav")});
    sounds.addSound();
    h.doc.sounds = sounds.part();
    ASSERT_TRUE(h.doc.sounds.SoundsChanged);
}

} // namespace velko::test
