#pragma once
// The line rules of a tech-tree file, as far as the program reads it: only the open
// object's own entry is interpreted; every other line is passed over.

#include "document/TechTree.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class FileSystem;

/// An entry line that could not be read completely: the routine's location text for the
/// error report and a description naming the tree and the line.
struct TreeProblem {
    QString location;
    QString description;
    /// The tree's line (1-based).
    int line = 0;
    /// What is wrong, without the place that description names.
    QString reason{};

    bool operator==(const TreeProblem&) const = default;
};

/// Reads one tree line by line into its record. The object is named by its ODF file name,
/// compared exactly (case and extension).
class TreeEntryReader {
public:
    TreeEntryReader(TechTree& record, std::string objectFile);

    /// Interprets the next physical line of the tree; every line counts for LineNo.
    void ParseLine(std::string_view line);
    /// Interprets the tree's line number lineNumber (1-based) when the lines before it
    /// were passed over without this reader, as a pass over all the entries of a tree does.
    void ParseLineAt(int lineNumber, std::string_view line) {
        m_lineCounter = lineNumber - 1;
        ParseLine(line);
    }

    const std::vector<TreeProblem>& problems() const { return m_problems; }

private:
    /// Reads the value token that follows the name, which ends at spacePos.
    void GetValues(const std::string& line, size_t spacePos);
    /// Reads the prerequisite names from pos on until count names are stored.
    void GetPreReqs(const std::string& line, size_t pos, int count);
    void problem(const char* location, const QString& what);

    TechTree& m_record;
    std::string m_objectFile;
    int m_lineCounter = 0;
    std::vector<TreeProblem> m_problems;
};

/// What one tree holds for the object: the fresh record and the problems met.
struct TreeEntryResult {
    TechTree record;
    std::vector<TreeProblem> problems;
};

/// A record for the tree fileName, with the object's entry read from the tree's lines.
TreeEntryResult readTreeEntry(const QString& fileName, const std::vector<std::string>& lines,
                              std::string_view objectFile);
/// The same from the tree's bytes, whose lines end as the file layer splits them; one pass
/// over the bytes, without splitting them into lines.
TreeEntryResult readTreeEntryFromBytes(const QString& fileName, std::string_view bytes,
                                       std::string_view objectFile);

/// The same from the tree's file, read through the file layer in pieces; the record keeps
/// the tree's stamp, taken in that read.
TreeEntryResult readTreeEntryFromFile(const FileSystem& files, const QString& path,
                                      const QString& fileName, std::string_view objectFile);

/// The largest prerequisite count a tree entry can hold.
inline constexpr int kMaxPreReqCount = 32767;

} // namespace velko
