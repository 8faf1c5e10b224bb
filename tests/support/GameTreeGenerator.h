#pragma once
// Writes a synthetic game tree: ODFs of ships, stations, weapons and other objects in
// the game's folder layout, with include chains whose base files lie in subfolders of
// the odf folder, a localized string table and a ship image folder. Used by the
// benchmark (full size) and by the round-trip tests (a small tree of the same shape).

#include <QString>
#include <QStringList>

namespace velko::bench {

struct TreeSize {
    int ships = 1050;       ///< directly in odf/ships
    int shipVariants = 150; ///< in odf/ships/variants
    int stations = 400;
    int weaponsPerFolder = 280; ///< in each of odf/weapons/{beams,torpedoes,pulses}
    int weaponsDirect = 50;
    int specialWeapons = 250;
    int otherPerFolder = 85; ///< in each of odf/{ai,effects,misc}
};

/// A tree of about 3,000 ODFs.
inline TreeSize fullSize() {
    return {};
}
/// A tree of the same shape with a few files per folder.
inline TreeSize smallSize() {
    return {6, 3, 4, 3, 2, 3, 2};
}

struct GeneratedTree {
    QString root;         ///< the game root, ending with '/'
    QString heavyShip;    ///< full path of the heavy ship's ODF
    QString ordinaryShip; ///< full path of an ordinary ship's ODF
    QStringList objects;  ///< every ship and station ODF (in-game objects)
    int odfCount = 0;     ///< every ODF written
};

/// Writes the tree below root (which must exist). The same size gives the same bytes.
GeneratedTree generateGameTree(const QString& root, const TreeSize& size = fullSize());
/// What generateGameTree writes below root, without writing anything.
GeneratedTree describeGameTree(const QString& root, const TreeSize& size = fullSize());

} // namespace velko::bench
