// For random small tables and random edits of the object's sounds, the rewritten table
// holds every line of the original that is not one of the object's own sound lines
// exactly once, and exactly the object's lines as edited.

#include "lists/SoundsFixture.h"

#include "lists/EventTableGrammar.h"
#include "lists/SoundEvents.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace velko;
using namespace velko::test;

namespace {

const std::vector<std::string> kNames = {"ev_one", "ev_two", "ev_three"};

/// A random table, and for each name the object's own lines of the first block it heads.
struct RandomTable {
    std::vector<std::string> lines;
    /// Name -> index of its first block's header, its own lines and whether the block
    /// holds a line the grammar cannot read.
    struct Block {
        size_t header;
        std::vector<std::string> own;
        bool broken = false;
    };
    std::map<std::string, Block> first;
    /// Line index -> header index, for the own lines of every first block.
    std::map<size_t, size_t> ownLines;
};

RandomTable randomTable(std::mt19937& rng) {
    auto pick = [&](size_t n) {
        return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng));
    };
    RandomTable t;
    const std::vector<std::string> outside = {"// sound events", "", "  // note"};
    for (size_t i = pick(3); i > 0; --i)
        t.lines.push_back(outside[pick(outside.size())]);
    const size_t blocks = 1 + pick(6);
    for (size_t b = 0; b < blocks; ++b) {
        const std::string& name = kNames[pick(kNames.size())];
        // Header forms: found ones in several letter cases and indents, and one with a
        // space before the brace, which no event finds.
        const std::vector<std::string> headers = {name + "{", "  " + name + "{",
                                                  "EV_" + name.substr(3) + "{ // x", name + " {"};
        const size_t form = pick(headers.size());
        const bool found = form != 3 && !t.first.count(name);
        const size_t header = t.lines.size();
        t.lines.push_back(headers[form]);
        RandomTable::Block block{header, {}, false};
        for (size_t l = pick(7); l > 0; --l) {
            std::string line;
            bool own = false;
            switch (pick(10)) {
            case 0:
                line = "\tSound <federation> \"f" + std::to_string(pick(5)) + ".wav\"";
                own = true;
                break;
            case 1:
                line = "  SOUND\t<federation>  \"a b.wav\"  ";
                own = true;
                break;
            case 2:
                line = "\tSound <klingon> \"k.wav\"";
                break;
            case 3:
                line = "\tSound <Federation> \"F.wav\"";
                break;
            case 4:
                line = "\t// comment " + std::to_string(pick(3));
                break;
            case 5:
                line = "}";
                break;
            case 6:
                line = "";
                break;
            case 7:
                line = "sound<federation> \"n.wav\"";
                break;
            case 8:
                line = "text between";
                break;
            case 9:
                // Rarely a line that cannot be read.
                if (pick(3) == 0) {
                    line = "\tSound <federation \"bad.wav\"";
                    block.broken = true;
                } else {
                    line = "}";
                }
                break;
            }
            if (own && found) {
                block.own.push_back(line);
                t.ownLines[t.lines.size()] = header;
            }
            t.lines.push_back(line);
        }
        if (found)
            t.first[name] = block;
    }
    // A broken block's own lines are not the object's to edit: it stays as it stands.
    for (auto& [name, block] : t.first) {
        if (!block.broken)
            continue;
        std::erase_if(t.ownLines, [&](const auto& own) { return own.second == block.header; });
        block.own.clear();
    }
    return t;
}

class EventTableProperty : public SoundsFixture {};

TEST_F(EventTableProperty, rewriteKeepsEveryLineAndWritesExactlyTheEditedOwnLines) {
    std::mt19937 rng(20261218);
    auto pick = [&](size_t n) {
        return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng));
    };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const RandomTable t = randomTable(rng);
        const bool lineEndAtEnd = pick(2) == 0;
        std::string bytes = joinLinesCrLf(t.lines);
        // (A last line that is empty needs its line end to be a line.)
        if (!lineEndAtEnd && !t.lines.empty() && !t.lines.back().empty())
            bytes.resize(bytes.size() - 2);
        writeTable(bytes);

        doc.InitStartupVars();
        platform.messages.clear();
        std::vector<std::pair<std::string, std::string>> keys;
        const std::vector<std::string> names = {"ev_one", "ev_two", "ev_three", "absent", "EV_ONE"};
        for (size_t e = 1 + pick(4); e > 0; --e)
            keys.push_back({"event" + std::to_string(e), names[pick(names.size())]});
        events(keys);
        extendEventBlocks(doc.sounds);
        for (int i = 0; i < int(keys.size()); ++i)
            GetEvent(app, doc, doc.sounds, i);

        // The expected own lines per block header, edited alongside the document.
        std::map<size_t, std::vector<std::string>> expected;
        auto blockOf = [&](const std::string& name) -> const RandomTable::Block* {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            auto it = t.first.find(lower);
            return it == t.first.end() ? nullptr : &it->second;
        };
        bool anyBlock = false;
        for (const auto& [key, name] : keys) {
            if (const auto* b = blockOf(name)) {
                anyBlock = true;
                expected.emplace(b->header, b->own);
            }
        }
        for (int edit = int(pick(6)); edit > 0; --edit) {
            const int e = int(pick(keys.size()));
            const auto* b = blockOf(keys[size_t(e)].second);
            const EventEditing editing = canEditEvent(doc.sounds, e);
            ASSERT_EQ(editing == EventEditing::Allowed, b && !b->broken);
            if (editing != EventEditing::Allowed)
                continue;
            std::vector<std::string>& own = expected[b->header];
            const std::string file = "new" + std::to_string(edit) + ".wav";
            const size_t op = own.empty() ? 0 : pick(3);
            if (op == 0) {
                appendOwnSound(doc, doc.sounds, e, file);
                own.push_back(soundLineFor("federation", file));
            } else if (op == 1) {
                const size_t k = pick(own.size());
                replaceOwnSound(doc, doc.sounds, e, int(k), file);
                own[k] = soundLineFor("federation", file);
            } else {
                const size_t k = pick(own.size());
                removeOwnSound(doc.sounds, e, int(k));
                own.erase(own.begin() + std::ptrdiff_t(k));
            }
        }

        ASSERT_TRUE(SaveEvents(app, doc));
        if (!anyBlock) {
            EXPECT_EQ(table(), bytes);
            continue;
        }
        const std::vector<std::string> result = splitLines(table());
        std::multiset<std::string> want;
        for (size_t i = 0; i < t.lines.size(); ++i) {
            const auto own = t.ownLines.find(i);
            // An own line of a block the object reads is replaced by the edited lines.
            if (own == t.ownLines.end() || !expected.count(own->second))
                want.insert(t.lines[i]);
        }
        for (const auto& [header, own] : expected)
            want.insert(own.begin(), own.end());
        EXPECT_EQ(std::multiset<std::string>(result.begin(), result.end()), want);
        ASSERT_EQ(result.size(), want.size());

        // Read back, every event lists exactly its edited sounds.
        doc.sounds.EventBlocks.clear();
        extendEventBlocks(doc.sounds);
        for (int e = 0; e < int(keys.size()); ++e) {
            const auto* b = blockOf(keys[size_t(e)].second);
            GetEvent(app, doc, doc.sounds, e);
            if (b && !b->broken) {
                EXPECT_EQ(ownSoundLines(doc.sounds, e), expected[b->header]);
            }
        }
    }
}

} // namespace
