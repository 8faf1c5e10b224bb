#pragma once
// The edits one save that keeps the include chain makes to the object's own file, line by
// line, and what they leave to the included files: the reader takes the own file's key
// first, so an override line in the own file hides an included line of its key, but no
// line of the own file can take an included line away.

#include "document/Document.h"
#include "document/OwnFileEdits.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

/// Whether the load read the entry (or list element) from the object's own file.
inline bool fromOwnFile(const OdfEntry& e) {
    return e.OriginFile == 1 && e.OriginLine > 0;
}
/// The 0-based line of the own file an entry of it was read from.
inline size_t ownLineOf(const OdfEntry& e) {
    return static_cast<size_t>(e.OriginLine - 1);
}

class ChainEdits {
public:
    ChainEdits(const Document& doc, OwnFileEdits& file) : m_doc(doc), m_file(file) {}

    const Document& doc() const { return m_doc; }
    OwnFileEdits& file() { return m_file; }

    /// The line of a loaded entry or list element becomes line: in its place when the own
    /// file holds it, else as an override line at the end of the section (the sectioned
    /// layout's, or the file's end).
    void change(const OdfEntry& loaded, std::string line, std::string_view section);
    /// A new line at the end of the section.
    void add(std::string line, std::string_view section);
    /// A new line right after the loaded element's line when the own file holds it, else
    /// at the end of the section.
    void addAfter(const OdfEntry& loaded, std::string line, std::string_view section);
    /// The loaded element's line goes: the own file's is removed; an included one stays,
    /// and so does an included line of the same key that the own line hid.
    void remove(const OdfEntry& loaded);
    /// An included line the next load reads though the user removed what it gives.
    void inheritedStays(const OdfEntry& included);

    /// The included lines the next load reads although the user removed them, in the
    /// chain's order: those removed while the own file after the edits has no line of their
    /// key, and the first hidden line of each key the own file no longer has.
    std::vector<OdfEntry> staying() const;

private:
    /// Where lines of the section go, found once per section.
    size_t sectionEnd(std::string_view section);

    const Document& m_doc;
    OwnFileEdits& m_file;
    std::map<std::string, size_t, std::less<>> m_sectionEnds;
    std::vector<OdfEntry> m_removedInherited;
    std::vector<std::string> m_removedOwnKeys;
    std::vector<OdfEntry> m_staying;
};

} // namespace velko
