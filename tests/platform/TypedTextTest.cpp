// What a typed text may hold, by where the game's files write it: each row a text, a
// place, and the character refused (or none).

#include "platform/TypedText.h"

#include <gtest/gtest.h>

using namespace velko;

namespace {

// One text tried in one place; `name` only labels the row in a failure's trace.
struct PlaceRow {
    const char* name;
    QString text;
    TextPlace place;
    /// The character refused; 0 when the text is taken.
    char32_t refused;
    /// A part of the reason, for a refused text.
    const char* because = "";
};

// The same character recurs in several places because the outcome hangs on the place: a double
// quote is refused in a QuotedValue but kept in a Key, and "#" is refused in a Key but kept in a
// TreeName. A rule changed for one place needs its rows changed here.
TEST(TypedText, eachPlaceRefusesWhatItsLinesCannotCarry) {
    using P = TextPlace;
    // The rocket, U+1F680, takes two UTF-16 units in a QString but is expected back as one
    // char32_t, so a surrogate pair has to be joined before it is reported. The double bar is
    // likewise reported as a single "|", although one bar alone passes.
    const std::vector<PlaceRow> rows = {
        {"plainClass", "Galaxy Class", P::QuotedValue, 0},
        {"westernLetters", QString::fromUtf8("Étoile Œuvre €"), P::QuotedValue, 0},
        {"quoteInQuotedValue", "Big \"Q\" Ship", P::QuotedValue, U'"', "between double quotes"},
        {"quoteInValue", "12\"", P::Value, U'"', "takes every double quote out"},
        {"quoteInName", "Big \"Q\"", P::CraftName, U'"', "read back as other names"},
        {"quoteInFileName", "a\"b", P::FileName, U'"', "no file name on Windows"},
        {"quoteInSoundName", "a\"b.wav", P::SoundName, U'"', "events.dat"},
        {"quoteInPrerequisite", "a\"b.odf", P::TreeName, U'"', "no file name on Windows"},
        {"quoteInKeyIsKept", "odd\"key", P::Key, 0},
        {"hashInValue", "#FF0000", P::QuotedValue, U'#', "directive or a comment"},
        {"hashInName", "Gamma #2", P::CraftName, U'#', "whole line would be lost"},
        {"hashInKey", "key#1", P::Key, U'#', "directive"},
        {"hashInNumber", "5#", P::Value, U'#', "directive"},
        {"hashInFileName", "galaxy#2", P::FileName, U'#', "directive"},
        {"hashOnATreeLineIsKept", "f#2.odf", P::TreeName, 0},
        {"hashInEventsDatIsKept", "a#b.wav", P::SoundName, 0},
        {"equalsInKey", "a=b", P::Key, U'=', "the first \"=\""},
        {"equalsInName", "Gamma=2", P::CraftName, U'=', "setting of its own"},
        {"equalsInValueIsKept", "a=b", P::QuotedValue, 0},
        {"doubleBarInName", "Alpha||Beta", P::CraftName, U'|', "takes \"||\" out"},
        {"singleBarInName", "Alpha|Beta", P::CraftName, 0},
        {"tab", "hp01\thp02", P::QuotedValue, U'\t', "tab"},
        {"lineFeed", "one\ntwo", P::Key, U'\n', "end the line"},
        {"carriageReturn", "one\rtwo", P::CraftName, U'\r', "end the line"},
        {"bell", QStringLiteral("a") + QChar(7), P::Value, 7, "control characters"},
        {"c1Control", QStringLiteral("a") + QChar(0x85), P::QuotedValue, 0x85, "control"},
        {"polishLetter", QString::fromUtf8("Étoile Łódź €"), P::QuotedValue, U'Ł', "Windows-1252"},
        {"emoji", QString::fromUtf8("Ship 🚀"), P::FileName, U'🚀', "Windows-1252"},
        {"spaceInPrerequisite", "big ship.odf", P::TreeName, U' ', "separates the names"},
        {"spaceInFileNameIsKept", "big ship", P::FileName, 0},
        {"braceInSoundName", "a{b.wav", P::SoundName, U'{', "block"},
        {"braceInValueIsKept", "a{b}", P::QuotedValue, 0},
        {"empty", "", P::Key, 0},
    };
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<TextRefusal> refusal = refusedCharacter(row.text, row.place);
        if (row.refused == 0) {
            // The streamed text is evaluated only when the expectation fails, which is just when
            // `refusal` holds a value to dereference.
            EXPECT_FALSE(refusal) << refusal->reason.toStdString();
            continue;
        }
        // An ASSERT, since the lines below dereference `refusal`; a failure here ends the test and
        // leaves the remaining rows untried.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->character, row.refused);
        // Only a fragment is compared, so the wording around it can change without touching the
        // table.
        EXPECT_TRUE(refusal->reason.contains(QString::fromUtf8(row.because)))
            << refusal->reason.toStdString();
    }
}

TEST(TypedText, theFirstRefusedCharacterIsNamed) {
    // Both "#" and the double quote are refused in a QuotedValue. The "#" at index 1 comes before
    // the quote at index 3, so position in the text decides, not the order in which the rules are
    // tried.
    const auto refusal = refusedCharacter(u"a#b\"c", TextPlace::QuotedValue);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->character, U'#');
}

TEST(TypedText, theMessageQuotesTheCharacterOrNamesIt) {
    // Control characters are shown in hex padded to four digits, so 7 becomes U+0007. Tab and the
    // line ends have words of their own instead, with "\n" and "\r" sharing one.
    const std::vector<std::pair<char32_t, QString>> rows = {
        {U'#', "\"#\""},
        {U'"', "a double quote (\")"},
        {U'\t', "a tab"},
        {U'\n', "a line break"},
        {U'\r', "a line break"},
        {U' ', "a space"},
        {7, "the control character U+0007"},
        {0x9F, "the control character U+009F"},
        {U'Ł', QString::fromUtf8("\"Ł\"")},
        {U'🚀', QString::fromUtf8("\"🚀\"")},
    };
    for (const auto& [character, shown] : rows) {
        // Built by hand, so the wording is tested apart from the rules of any place.
        const TextRefusal refusal{character, QStringLiteral("why")};
        EXPECT_EQ(refusal.shown(), shown);
    }
    const TextRefusal refusal = *refusedCharacter(u"Gamma #2", TextPlace::CraftName);
    // Compares the whole sentence: the caller's subject, then the character as shown() gives it,
    // then the reason.
    EXPECT_EQ(refusal.message("The name"),
              "The name cannot hold \"#\": the game's reader takes a line holding \"#\" for a "
              "directive or a comment, so the whole line would be lost.");
}

} // namespace
