// The state the list editors share: which commands open the entry and where they send the
// focus, and the remove sequence with its question and its message.

#include "document/ListEditing.h"
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velko;
using namespace velko::test;

namespace {

// One run of the remove command over the rows a, b and c: the row selected before it, the answers
// given to its questions, and the rows and message texts expected afterwards.
struct RemoveCase {
    const char* name;
    int select;
    std::vector<MsgAnswer> answers;
    std::vector<std::string> left;
    QStringList shown;
};

// The message that the row is gone follows only a Yes; without a selection there is neither a
// question nor a removal.
TEST(ListEditing, removeAsksForTheSelectedRowAndSaysWhenItIsGone) {
    const QStringList asked{"Remove b?"};
    const std::vector<RemoveCase> cases = {
        {"no row selected asks nothing", -1, {}, {"a", "b", "c"}, {}},
        {"No keeps the row and its selection", 1, {MsgAnswer::No}, {"a", "b", "c"}, asked},
        {"Yes removes it", 1, {MsgAnswer::Yes}, {"a", "c"}, asked + QStringList{"Gone."}},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform platform;
        platform.answers.assign(c.answers.begin(), c.answers.end());
        std::vector<std::string> rows{"a", "b", "c"};
        ListEditing list;
        // A selection of -1 stands for no row.
        list.select(c.select, rows.size());
        // The list knows only row numbers, so the callback has to erase the row itself. With row 1
        // selected and Yes answered it gets 1, which leaves a and c.
        const bool removed =
            list.removeSelected(platform, rows.size(), "Remove b?", "Gone.", [&](size_t gone) {
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(gone));
            });
        EXPECT_EQ(removed, rows.size() == 2);
        EXPECT_EQ(rows, c.left);
        EXPECT_EQ(platform.texts(), c.shown);
        // A removal clears the selection, so it can't point at the row that moved up into the gap;
        // a refused one leaves it as it was.
        EXPECT_EQ(list.selected(), removed ? -1 : c.select);
    }
}

// The steps build on each other in one list, so their order matters.
TEST(ListEditing, addAndChangeOpenTheEntryAndEachCommandSaysWhereTheFocusGoes) {
    ListEditing list;
    // Three rows are numbered 0 to 2, so 3 is just past the end.
    EXPECT_FALSE(list.select(3, 3)) << "no such row";
    EXPECT_FALSE(list.startChange(3)) << "nothing selected to change";
    EXPECT_FALSE(list.entryShown());
    // Refused commands ask for no focus change.
    EXPECT_EQ(list.takeFocus(), FocusTarget::Stay);

    list.startAdd();
    EXPECT_TRUE(list.entryShown());
    EXPECT_EQ(list.pending(), ListEditing::Pending::Add);
    // Taking the focus target also resets it to Stay, which the second call shows.
    EXPECT_EQ(list.takeFocus(), FocusTarget::Entry);
    EXPECT_EQ(list.takeFocus(), FocusTarget::Stay) << "asked once";

    ASSERT_TRUE(list.select(2, 3));
    ASSERT_TRUE(list.startChange(3));
    EXPECT_EQ(list.pending(), ListEditing::Pending::Change);
    list.finishEntry();
    EXPECT_FALSE(list.entryShown());
    EXPECT_EQ(list.pending(), ListEditing::Pending::Change) << "Enter's mode stays";
    EXPECT_EQ(list.takeFocus(), FocusTarget::List);
}

} // namespace
