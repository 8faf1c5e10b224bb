// The shared files of the generated tree that the game check reads: tech trees naming
// every object, the sound-event table with blocks for the objects' events, the sound
// files and the sprite table, as a game tree of that size has them.
#pragma once

#include "support/GameTreeGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <array>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace velko::bench {

namespace shared_files {

constexpr int kSoundFiles = 60;
constexpr std::array<const char*, 6> kTrees = {"tech1.tt", "fulltech.tt", "freetech.tt",
                                               "nosci.tt", "nospweap.tt", "nosuper.tt"};

inline void writeLines(const QString& path, const std::vector<std::string>& lines) {
    QDir().mkpath(QFileInfo(path).path());
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\r\n";
    if (!out)
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace shared_files

/// Trees naming every object, blocks for the objects' sound events, the sound files and
/// the sprite entries, as a game tree of that size has them.
inline void writeSharedFiles(const GeneratedTree& tree) {
    std::vector<std::string> names;
    for (const QString& path : tree.objects)
        names.push_back(QFileInfo(path).completeBaseName().toStdString());

    for (size_t t = 0; t < shared_files::kTrees.size(); ++t) {
        std::vector<std::string> lines = {"// Tech tree of the generated game", ""};
        for (size_t i = 0; i < names.size(); ++i) {
            if (i % 40 == 0)
                lines.push_back("// Section " + std::to_string(i / 40));
            std::string line = names[i] + ".odf\t";
            if (i < 2 || (i + t) % 4 == 0)
                line += "0";
            else if ((i + t) % 4 == 1)
                line += "-1";
            else
                line += "2 " + names[i - 1] + ".odf " + names[i - 2] + ".odf";
            lines.push_back(line);
        }
        shared_files::writeLines(tree.root + "techtree/" + shared_files::kTrees[t], lines);
    }

    std::set<std::string> blocks = {"fdie", "kdie", "rdie", "bdie", "cdie", "sdie"};
    for (const char* race : {"f", "k", "r", "b", "c", "s"})
        for (const char* cls : {"scout", "destroyer", "cruiser", "battleship", "transport"})
            blocks.insert(std::string(race) + cls + "_start");
    for (const std::string& name : names)
        for (const char* event : {"_sel", "_move", "_build"})
            blocks.insert(name + event);
    std::vector<std::string> events = {"// Sound events of the generated game", ""};
    int n = 0;
    for (const std::string& block : blocks) {
        events.push_back(block + "{");
        events.push_back("\tSound <federation> \"snd" +
                         std::to_string(n % shared_files::kSoundFiles) + ".wav\"");
        events.push_back("\tSound <klingon> \"snd" +
                         std::to_string((n + 7) % shared_files::kSoundFiles) + ".wav\"");
        events.push_back("}");
        ++n;
    }
    shared_files::writeLines(tree.root + "events.dat", events);
    for (int i = 0; i < shared_files::kSoundFiles; ++i)
        shared_files::writeLines(tree.root + "sounds/snd" + QString::number(i) + ".wav", {"RIFF"});

    std::vector<std::string> sprites = {"# Interface pictures of the generated game", ""};
    for (const std::string& name : names) {
        sprites.push_back("@tmaterial=interface");
        for (int w = 1; w <= 5; ++w)
            sprites.push_back(name + "w" + std::to_string(w) + "\twf_" + name + "\t0\t0\t128\t128");
        sprites.push_back("b_" + name + "\tbb_" + name + "\t0\t0\t64\t64");
    }
    shared_files::writeLines(tree.root + "sprites/gui_global.spr", sprites);
}

} // namespace velko::bench
