/*
 * Finds the tooltip text for many identifiers while reading the string table once. The identifiers
 * are built into an automaton that no longer changes after its constructor. lookUp() scans each
 * line that has an underscore and notes the line's index under the identifiers it contains.
 * findTooltipText() then decides on those few lines in their original case, and a failure is
 * turned back into a line number of the whole table.
 */
#include "check/StringTableIndex.h"

#include "document/OdfText.h"
#include "document/TooltipLookup.h"

#include <array>
#include <deque>

namespace velko {
namespace {

/// Finds every one of many words in a text in one pass (Aho and Corasick's automaton).
class WordMatcher {
public:
    static std::array<int, 256> filledWith(int value) {
        std::array<int, 256> all{};
        all.fill(value);
        return all;
    }

    explicit WordMatcher(const std::vector<std::string>& words) {
        m_nodes.emplace_back();
        // Equal words end at the same node, which holds both indexes, so each duplicate is
        // reported.
        for (size_t w = 0; w < words.size(); ++w) {
            int node = 0;
            for (unsigned char c : words[w])
                node = child(node, c, true);
            m_nodes[static_cast<size_t>(node)].words.push_back(static_cast<int>(w));
        }
        link();
    }

    /// Calls found(word) for each word that occurs in text, once per occurrence.
    template <typename Found> void scan(const std::string& text, Found&& found) const {
        int node = 0;
        for (unsigned char c : text) {
            int next = edge(node, c);
            // Without an edge for the letter, falls back to the longest ending of the text read so
            // far that still begins a word. The root ends the loop.
            while (next < 0 && node != 0) {
                node = m_nodes[static_cast<size_t>(node)].fail;
                next = edge(node, c);
            }
            node = next < 0 ? 0 : next;
            // Shorter words ending at the same letter are reported too: with "he" and "she", the
            // last letter of "she" gives both. The walk stops at the root, so an empty word,
            // stored there, is not reported.
            for (int n = node; n > 0; n = m_nodes[static_cast<size_t>(n)].output)
                for (int word : m_nodes[static_cast<size_t>(n)].words)
                    found(word);
        }
    }

private:
    struct Node {
        int fail = 0;
        /// The nearest node down the failure links that ends a word (0: none).
        int output = 0;
        std::vector<int> words;
        std::vector<std::pair<unsigned char, int>> children;
    };

    // The root has an edge for nearly every letter, the other nodes one or two.
    int edge(int node, unsigned char c) const {
        if (node == 0)
            return m_rootEdges[c];
        for (const auto& [letter, next] : m_nodes[static_cast<size_t>(node)].children)
            if (letter == c)
                return next;
        return -1;
    }
    int child(int node, unsigned char c, bool make) {
        if (const int found = edge(node, c); found >= 0 || !make)
            return found;
        const int made = static_cast<int>(m_nodes.size());
        m_nodes.emplace_back();
        // The parent is looked up by index after emplace_back, which may move the nodes and leave
        // an earlier reference dangling.
        m_nodes[static_cast<size_t>(node)].children.emplace_back(c, made);
        if (node == 0)
            m_rootEdges[c] = made;
        return made;
    }
    void link() {
        std::deque<int> queue;
        // Nodes one letter deep keep the root as failure link. In the loop below, the root's edge
        // for their letter would link them to themselves.
        for (const auto& [c, next] : m_nodes[0].children)
            queue.push_back(next);
        while (!queue.empty()) {
            const int node = queue.front();
            queue.pop_front();
            // Goes breadth first, so a shorter node's links are final before a longer one uses
            // them. With "he" and "she", "sh" fails to "h", whose edge for e then makes "she" fail
            // to "he".
            for (const auto& [c, next] : m_nodes[static_cast<size_t>(node)].children) {
                int fail = m_nodes[static_cast<size_t>(node)].fail;
                int target = edge(fail, c);
                while (target < 0 && fail != 0) {
                    fail = m_nodes[static_cast<size_t>(fail)].fail;
                    target = edge(fail, c);
                }
                Node& made = m_nodes[static_cast<size_t>(next)];
                made.fail = target < 0 ? 0 : target;
                const Node& failNode = m_nodes[static_cast<size_t>(made.fail)];
                made.output = failNode.words.empty() ? failNode.output : made.fail;
                queue.push_back(next);
            }
        }
    }

    std::vector<Node> m_nodes;
    std::array<int, 256> m_rootEdges = filledWith(-1);
};

} // namespace

std::vector<TooltipFound>
StringTableIndex::lookUp(const std::vector<std::string>& identifiers) const {
    // The lookup compares letters ignoring ASCII case, so the words and lines are folded.
    std::vector<std::string> folded;
    folded.reserve(identifiers.size());
    for (const std::string& identifier : identifiers)
        folded.push_back(toLowerAscii(identifier));
    const WordMatcher matcher(folded);

    // For each identifier, the table lines that contain it and an underscore, in order.
    std::vector<std::vector<size_t>> candidates(identifiers.size());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        if (line.find('_') == std::string::npos)
            continue;
        matcher.scan(toLowerAscii(line), [&](int word) {
            std::vector<size_t>& lines = candidates[static_cast<size_t>(word)];
            // Lines come in ascending order, so comparing with the last index is enough to drop
            // repeats within one line.
            if (lines.empty() || lines.back() != i)
                lines.push_back(i);
        });
    }

    std::vector<TooltipFound> out(identifiers.size());
    for (size_t w = 0; w < identifiers.size(); ++w) {
        std::vector<std::string> lines;
        lines.reserve(candidates[w].size());
        for (size_t i : candidates[w])
            lines.push_back(m_lines[i]);
        try {
            out[w].text = findTooltipText(lines, identifiers[w]);
        } catch (const TooltipLookupError& e) {
            out[w].failedLine =
                static_cast<int>(candidates[w][static_cast<size_t>(e.lineNumber()) - 1]) + 1;
            out[w].failure = e.reason();
        }
    }
    return out;
}

} // namespace velko
