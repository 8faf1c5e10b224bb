#pragma once
// Reading an object's ODF with its include chain. A line holding "=" or "#" is a data
// line: with "#" it is an #include directive or a comment, otherwise a key line split at
// its first "=". Any other line with text is a continuation line of the
// possibleCraftNames list. Blank lines and lines starting with "//" are dropped. After the
// object's own file, the file named by the last #include line of each file read is read
// in turn; keys that an earlier file of the chain defines are not taken again. An include
// is followed only to a file inside the game root.

#include "document/IncludeSearches.h"
#include "document/OdfEntry.h"
#include "document/ParsedOdf.h"
#include "document/TakenKeys.h"
#include "game/FolderListings.h"
#include "game/Problem.h"
#include "platform/FileStamp.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

class AppState;

/// What broke a reading off at an #include line.
struct IncludeFailure {
    enum class Kind {
        /// Another failure (a file cannot be read, the chain is too long).
        None,
        /// No folder holds the file the line names.
        NotFound,
        /// The file is already part of the chain.
        Cycle,
        /// The file lies outside the game folder.
        Outside,
    };
    Kind kind = Kind::None;
    /// The file whose #include line it is, as the failure shows it.
    QString includer;
    /// NotFound: the name the line gives; Cycle: the file included again, as shown;
    /// Outside: the line's text.
    QString named;
};

struct OdfReadResult {
    /// Every key line taken, in reading order.
    std::vector<OdfEntry> entries;
    /// Continuation lines of the names list, tabs and surrounding spaces removed.
    std::vector<std::string> craftNameLines;
    /// The files read, in reading order, as opened.
    std::vector<QString> filesRead;
    /// The object's own file as it was read (the first of filesRead).
    FileStamp objectFileAsRead;
    /// The included files as they were read, in reading order (the rest of filesRead): a
    /// flattened save copies their values, so another program's change to one is asked
    /// about.
    std::vector<FileStamp> includedAsRead;
    /// The bytes of the object's own file as read (objectFileAsRead is their stamp).
    std::shared_ptr<const std::string> ownFile;
    /// Key lines of included files that were not taken because an earlier file of the
    /// chain defines the key, with their origin: they come back when that key goes.
    /// Not kept when the lines come from a scan's parsed files (a scan saves nothing).
    std::vector<OdfEntry> hidden;
    /// Continuation lines of included files, each as an entry without a key: its text as
    /// Value, and its origin.
    std::vector<OdfEntry> includedNameLines;
    /// Lines that could not be taken, each with the reason; the reading went on.
    std::vector<QString> problems;
    /// The line of each of problems, numbered on over the files of the chain as an entry's
    /// LineNo is.
    std::vector<int> problemLines;
    /// The scan's parsed files that were read, when they were taken from a scan: the
    /// entries' longer texts point into them (CompactText::borrowing) instead of being
    /// copied for each object.
    std::vector<std::shared_ptr<const ParsedOdf>> parsedFiles;
    /// The folders that the include searches in the game's odf folder could not list
    /// ("Recurse - file: "), in the order met; the reading went on without them.
    Problems searchProblems;
    /// The line of the #include whose search met each of searchProblems, numbered as
    /// problemLines are.
    std::vector<int> searchProblemLines;
    /// Why the reading broke off (an include not found, unreadable, already in the chain
    /// or outside the game folder); entries read before stay.
    std::optional<QString> failure;
    /// Which of those it was, with what it names, for a reader of many objects that tells
    /// the failures apart.
    IncludeFailure failureCause;
};

class OdfReader {
public:
    /// objectFolder: where the object's own file lies, searched first for includes.
    /// objectName: named in the problems of the subfolder search.
    OdfReader(AppState& app, QString objectFolder, QString objectName);
    /// The same over the listings of a longer scan (the whole-tree check), so that each
    /// folder is listed once for all the objects read.
    OdfReader(AppState& app, FolderListings& listings, QString objectFolder, QString objectName);

    /// Takes the files' lines from a scan's parsed files instead of reading and parsing
    /// each file again (the entries are the same; their texts point into the parsed
    /// files, and the hidden lines are not kept).
    void useParsedFiles(const ParsedOdfSource& files) { m_parsedFiles = &files; }
    /// Takes the searches of includes in the game's odf folder from a scan's earlier
    /// readers, and keeps its own for the later ones.
    void useIncludeSearches(IncludeSearches& searches) { m_searches = &searches; }

    /// Reads the object's file and its include chain.
    OdfReadResult read(const QString& path);

    /// Files one line of a file at this include level (1: the object's own file).
    void ParseLine(const std::string& line, int level);
    /// What has been read so far.
    const OdfReadResult& result() const { return m_result; }
    /// The file named by the last #include line since the last file was opened.
    const std::optional<std::string>& pendingInclude() const { return m_include; }

private:
    /// Reads one file of the chain; key is its FileSystem::sameFileKey, when already known.
    void readFile(const QString& path, const QString& key = QString());
    /// Notes the file as the chain's next (key as for readFile; keyId its number in the
    /// scan's searches, when known); throws when the chain is as long as it can be.
    void noteInChain(const QString& path, const QString& key,
                     std::optional<uint32_t> keyId = std::nullopt);
    /// Takes the lines of a file of the chain, parsed by the scan.
    void takeParsed(const QString& path, const QString& key,
                    std::shared_ptr<const ParsedOdf> parsed,
                    std::optional<uint32_t> keyId = std::nullopt);
    void readInclude(const std::string& name);
    /// The include as a scan resolved it before, or now when its search finds a readable
    /// file inside the game folder; nullptr otherwise (readInclude then tells why).
    const IncludeSearches::Resolved* resolvedInclude(const std::string& name);
    /// The cycle error when key's file is already part of the chain.
    void checkNotInChain(const QString& path, const QString& key,
                         std::optional<uint32_t> keyId = std::nullopt);
    /// The number of this reader's chain in the scan's searches.
    uint32_t chainNumber();
    /// Throws when the file is already part of the chain; gives its sameFileKey.
    QString checkNotInChain(const QString& path);
    /// Throws FileError, naming the include line, when path lies outside the game root.
    void checkInsideGameRoot(const QString& path);
    QString findInObjectFolder(const QString& name);
    /// findInObjectFolder without the scan's searches.
    QString searchObjectFolder(const QString& name);
    QString findInGameOdfFolder(const QString& name);
    /// findInGameOdfFolder through the scan's searches.
    QString findRemembered(const QString& name);
    /// Keeps the problems of the search for the include being read.
    void keepSearchProblems(const Problems& problems);
    /// The scan's search of the game's odf folder, made once; nullptr without that folder.
    const IncludeSearches::Found* rememberedInOdfFolder(const QString& name);

    /// Files one parsed line of a file at this include level; lineNo: its number in the
    /// running count over the chain.
    void take(const ParsedOdf& file, const ParsedOdfLine& line, int level, int lineNo);
    void storeKeyLine(const ParsedOdf& file, const ParsedOdfLine& line, int level, int lineNo);
    /// Files the lines of a file's bytes one by one, each parsed alone.
    void takeLines(std::string_view bytes, int level);
    /// Whether a key line of an included file is hidden by an earlier file's key.
    bool keyTaken(std::string_view key);

    AppState& m_app;
    QString m_objectFolder;
    QString m_objectName;
    std::optional<FolderListings> m_ownListings;
    FolderListings& m_listings;
    OdfReadResult m_result;
    std::optional<std::string> m_include;
    int m_lineCounter = 0;
    /// 1-based number of the line being parsed within its own file.
    int m_lineInFile = 0;
    /// The line of the pending include and its number within its file.
    std::string m_includeLine;
    int m_includeLineNo = 0;
    /// The #include line's number on over the chain.
    int m_includeChainLine = 0;
    /// What makes each file of the include chain the same file (FileSystem::sameFileKey);
    /// a scan's readers note them by number in its searches instead.
    QSet<QString> m_chain;
    uint32_t m_chainNumber = 0;
    const ParsedOdfSource* m_parsedFiles = nullptr;
    /// The line being parsed, when lines are parsed one at a time.
    ParsedOdf m_line;
    /// The keys of the entries taken, noted when an included file's key line first asks:
    /// the object's own file takes every key line.
    TakenKeys m_keys;
    size_t m_keysNoted = 0;
    /// The game's odf folder once looked for; empty when it does not exist.
    std::optional<QString> m_odfFolder;
    IncludeSearches* m_searches = nullptr;
    /// The scan's resolved includes of this object's folder, once looked up.
    IncludeSearches::ResolvedByName* m_resolved = nullptr;
};

} // namespace velko
