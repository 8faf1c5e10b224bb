#pragma once
// What a text the user types may hold, by where the game's files write it. The files are
// Windows-1252 lines that the game's readers cut at "=", "#", double quotes, tabs and line
// ends; a typed text holding one of them where it counts would be read back as something
// else, or take its whole line with it. Such a text is refused, naming the character and
// the reason, where it is typed. Texts read from the files never pass through here: they
// are kept as read.

#include <QString>
#include <QStringView>
#include <optional>

namespace velko {

/// Where a typed text is written.
enum class TextPlace {
    /// A value written between double quotes in an ODF: a class, a tooltip, a hardpoint
    /// list, a misc value.
    QuotedValue,
    /// A value written as it stands after the "=" of an ODF line (a number), or a value of
    /// the sprite table.
    Value,
    /// A key, before the "=" of its ODF line.
    Key,
    /// A craft name: between double quotes on a names line of an ODF, a line without "=".
    CraftName,
    /// The name of a game file as an ODF or the sprite table writes it: a weapon, a build
    /// item, the wizard's file names.
    FileName,
    /// The name of an object's file on a tech-tree line, which separates names by spaces.
    TreeName,
    /// The name of a sound file, between double quotes on a line of the sound-event table.
    SoundName,
};

/// Why a typed text cannot be written where it goes.
struct TextRefusal {
    /// The first character the place cannot hold.
    char32_t character = 0;
    /// Why not, as the end of a sentence: "a key ends at the first "=" of its line ...".
    QString reason;

    /// The character as a message names it: itself in quotes ("#"), a double quote, a
    /// space, a tab and a line break by name, other control characters by number.
    QString shown() const;
    /// The message: subject, "cannot hold", the character and the reason.
    QString message(const QString& subject) const;
};

/// The first character of text that place cannot hold, with the reason; nothing when the
/// whole text can be written there.
std::optional<TextRefusal> refusedCharacter(QStringView text, TextPlace place);

} // namespace velko
