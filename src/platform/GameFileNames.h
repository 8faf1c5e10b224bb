#pragma once
// How a name read from a game file finds its entry in a folder. Game files are
// Windows-1252, so a name such as "caf\xe9.odf" arrives as those bytes; a tree copied from
// Windows by an old archiver keeps them as the name on disk, a newer one writes their UTF-8
// form, and game data made on Windows spells names in any letter case. Every lookup of
// such a name (the fixed game paths, includes, weapons, build items, pictures, sounds)
// takes the same order, here.

#include <QString>
#include <string>

namespace velko {

/// The spellings on disk of a name read from a game file (decoded with fromCp1252), best
/// first.
struct DiskSpellings {
    explicit DiskSpellings(const QString& name);

    /// The name's Windows-1252 bytes as a name on disk (decodeFileName of them), where that
    /// differs from utf8; else empty. Always empty on Windows, whose names are Unicode,
    /// and for a name that Windows-1252 cannot hold (which was not read from a game file).
    QString bytes;
    /// The name itself, which the file layer writes as UTF-8.
    QString utf8;

    /// Calls visit for each spelling, best first.
    template <typename Visit> void forEach(Visit visit) const {
        if (!bytes.isEmpty())
            visit(bytes);
        visit(utf8);
    }
};

/// The key by which names match in any letter case: the name case-folded, each byte kept
/// from a name that is not UTF-8 left as it is (Qt's folding would turn each into U+FFFD,
/// and so make different names one).
QString foldedName(const QString& name);

/// The bytes by which a game file names the entry nameOnDisk (an ODF a tree lists, a
/// weapon file an object names): for a name that is not UTF-8 its bytes on disk, for any
/// other its letters in Windows-1252 ('?' where it has none, as toCp1252 writes it).
/// findByGameName finds the entry again by them.
std::string gameFileBytes(const QString& nameOnDisk);

/// The entry of a folder that name finds, in this order: an entry named exactly by its
/// Windows-1252 bytes, else by their UTF-8 form, else the first entry in listing order
/// equal to either of them ignoring letter case; empty when there is none. isEntry(name)
/// says whether a name is an entry, firstIgnoringCase(spellings) gives that first entry
/// or empty.
template <typename IsEntry, typename FirstIgnoringCase>
QString findByGameName(const QString& name, IsEntry isEntry, FirstIgnoringCase firstIgnoringCase) {
    const DiskSpellings spellings(name);
    if (!spellings.bytes.isEmpty() && isEntry(spellings.bytes))
        return spellings.bytes;
    if (isEntry(spellings.utf8))
        return spellings.utf8;
    return firstIgnoringCase(spellings);
}

} // namespace velko
