/*
 * Checks a typed text one code point at a time against the rules of the place it will be written
 * to, and stops at the first one refused. The rules yield a reason as text, and an empty reason
 * means the character is accepted. A refusal carries the character with its reason, from which the
 * message shown to the user is put together. Nothing is changed or removed from the text, and no
 * state is kept between calls.
 */
#include "platform/TypedText.h"

#include "platform/Text.h"

#include <QList>

namespace velko {
namespace {

bool isLineBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}

// U+0080..U+009F must be caught here: fitsCp1252 accepts the unassigned ones, such as U+0081, so
// the last test in reasonFor would let them through.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Key has no reason of its own, so the empty text returned for it lets a double quote through.
QString quoteReason(TextPlace place) {
    switch (place) {
    case TextPlace::QuotedValue:
        return QStringLiteral("the value is written between double quotes, and one inside "
                              "would end it early");
    case TextPlace::Value:
        return QStringLiteral("the game's reader takes every double quote out of a value");
    case TextPlace::CraftName:
        return QStringLiteral("each name is written between double quotes, and one inside "
                              "would end it early, so that it would be read back as other "
                              "names");
    case TextPlace::FileName:
        return QStringLiteral("the game's files write a file's name between double quotes, "
                              "and no file name on Windows holds one");
    case TextPlace::TreeName:
        return QStringLiteral("no file name on Windows holds one");
    case TextPlace::SoundName:
        return QStringLiteral("events.dat writes the file's name between double quotes, and "
                              "one inside would end it early");
    case TextPlace::Key:
        break;
    }
    return {};
}

/// Why place cannot hold c after previous, or an empty text when it can.
QString reasonFor(char32_t c, char32_t previous, TextPlace place) {
    // Line breaks and tabs are control characters too, so they are tested before isControl to get
    // their own reasons.
    if (isLineBreak(c))
        return QStringLiteral("it would end the line, and the rest would be read as a line of "
                              "its own");
    if (c == U'\t')
        return QStringLiteral("the game's readers take a tab for the space between the parts "
                              "of a line, so the text would not be read back as typed");
    if (isControl(c))
        return QStringLiteral("control characters are no text the game's files can carry");
    if (c == U'"')
        return quoteReason(place);
    // "#" is refused everywhere but in tree and sound names, which are not written to ODF lines.
    const bool odfLine = place != TextPlace::TreeName && place != TextPlace::SoundName;
    if (c == U'#' && odfLine)
        return QStringLiteral("the game's reader takes a line holding \"#\" for a directive or "
                              "a comment, so the whole line would be lost");
    if (c == U'=' && place == TextPlace::Key)
        return QStringLiteral("a key ends at the first \"=\" of its line, so the rest would be "
                              "read as its value");
    if (c == U'=' && place == TextPlace::CraftName)
        return QStringLiteral("the game's reader takes a names line holding \"=\" for a setting "
                              "of its own, so the names on it would be lost");
    // A single bar is accepted: "a|b" passes, while "a||b" is refused at its second bar.
    if (c == U'|' && previous == U'|' && place == TextPlace::CraftName)
        return QStringLiteral("the game's reader takes \"||\" out of a names line");
    if (c == U' ' && place == TextPlace::TreeName)
        return QStringLiteral("a tech tree separates the names of prerequisites by spaces, so "
                              "it would be read back as two names");
    if ((c == U'{' || c == U'}') && place == TextPlace::SoundName)
        return QStringLiteral("events.dat takes a line holding a brace for the start or the end "
                              "of a block");
    if (!fitsCp1252(c))
        return QStringLiteral("the game's files are Windows-1252 text, which has no such "
                              "character; it would be saved as \"?\"");
    return {};
}

} // namespace

QString TextRefusal::shown() const {
    if (isLineBreak(character))
        return QStringLiteral("a line break");
    if (character == U'\t')
        return QStringLiteral("a tab");
    if (character == U' ')
        return QStringLiteral("a space");
    if (character == U'"')
        return QStringLiteral("a double quote (\")");
    // Padded to four hex digits: character 1 is shown as U+0001.
    if (isControl(character))
        return QStringLiteral("the control character U+%1")
            .arg(QString::number(static_cast<uint>(character), 16)
                     .toUpper()
                     .rightJustified(4, u'0'));
    // Built from UTF-32 because a character above U+FFFF needs two QChars.
    const char32_t one[] = {character};
    return QLatin1Char('"') + QString::fromUcs4(one, 1) + QLatin1Char('"');
}

// The reasons carry no full stop of their own, as it is added here.
QString TextRefusal::message(const QString& subject) const {
    return subject + QStringLiteral(" cannot hold ") + shown() + QStringLiteral(": ") + reason +
           QLatin1Char('.');
}

// An empty text is never refused; a caller that needs one filled in has to test that itself.
std::optional<TextRefusal> refusedCharacter(QStringView text, TextPlace place) {
    char32_t previous = 0;
    // toUcs4 joins surrogate pairs, so a character above U+FFFF is judged and reported whole.
    for (const uint c : text.toUcs4()) {
        QString reason = reasonFor(c, previous, place);
        if (!reason.isEmpty())
            return TextRefusal{c, std::move(reason)};
        previous = c;
    }
    return std::nullopt;
}

} // namespace velko
