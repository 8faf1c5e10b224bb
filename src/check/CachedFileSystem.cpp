/*
 * Answers file queries from caches filled on first request out of another file layer, and turns
 * each write into a FileError. Existence tests below the game root are worked out from folder
 * listings, while bytes, lines, line counts and parsed ODFs all come from one kept Content per
 * file. Until the layer is frozen a recursive mutex guards the caches; afterwards they are read
 * without it. So prefill, listFolder and clearContentsAside belong to the time when no other
 * thread reads the frozen layer.
 */
#include "check/CachedFileSystem.h"

#include "platform/FileNames.h"
#include "platform/LineScan.h"

#include <QDir>
#include <atomic>
#include <thread>
#include <utility>

namespace velko {
namespace {

// Only separators are unified; case is kept, so two spellings that differ in case are two entries.
QString keyOf(const QString& path) {
    return QDir::fromNativeSeparators(path);
}

// "a/b/" and "a/b" share one listing. The size test keeps the root "/" from becoming an empty key.
QString folderKeyOf(const QString& folder) {
    QString key = keyOf(folder);
    while (key.size() > 1 && key.endsWith(u'/'))
        key.chop(1);
    return key;
}

/// Lines as splitLines counts them: CR LF, LF and a lone CR each end a line; a last line
/// without an end counts.
int countLines(const std::string& bytes) {
    // "a\r\nb" has one line end and an unended tail, which makes 2; "a\n" makes 1 and an empty
    // file 0.
    const size_t ends = countLineEnds(bytes, 0, bytes.size());
    const bool unended = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    return static_cast<int>(ends + (unended ? 1 : 0));
}

[[noreturn]] void refuseWriting(const QString& path) {
    throw FileError(
        QStringLiteral("The game check does not change files: %1").arg(shownPath(path)));
}

} // namespace

// The disk layer is held by reference and must outlive this object. The closing "/" lets the
// prefix test in listed match whole folder names: "/x/g/" does not match "/x/g2/a".
CachedFileSystem::CachedFileSystem(const FileSystem& disk, const QString& root)
    : m_disk(disk), m_root(keyOf(root)) {
    if (!m_root.endsWith(u'/'))
        m_root += u'/';
}

template <typename Value, typename Make>
Value CachedFileSystem::remembered(QHash<QString, Value>& cache, const QString& key,
                                   Make&& make) const {
    // No lock is needed because nothing is inserted here; two threads that miss the same key each
    // make the value for themselves.
    if (m_frozen) {
        if (auto it = cache.constFind(key); it != cache.cend())
            return *it;
        return make();
    }
    // The lock stays held while make runs, so a second thread waits for the answer instead of
    // asking the disk again. make may call back into this function, which is why the mutex is
    // recursive.
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (auto it = cache.constFind(key); it != cache.cend())
        return *it;
    // make can insert into this very cache, as folderExists does for parent folders, so no
    // iterator is held across the call. If make throws, nothing is kept.
    Value made = make();
    cache.insert(key, made);
    return made;
}

CachedFileSystem::Listing CachedFileSystem::listing(const QString& folder) const {
    // A failure is kept as text inside the listing, so a folder that cannot be listed is tried
    // only once while the cache is being filled.
    return remembered(m_listings, folderKeyOf(folder), [&] {
        Listing listing;
        const auto index = [](const QStringList& names, QSet<QString>& into) {
            into.reserve(names.size());
            for (const QString& name : names)
#ifdef Q_OS_WIN
                into.insert(name.toCaseFolded());
#else
                into.insert(name);
#endif
        };
        try {
            listing.contents = m_disk.listContents(folder);
            index(listing.contents.files, listing.files);
            index(listing.contents.subfolders, listing.subfolders);
        } catch (const FileError& e) {
            listing.failure = QString::fromUtf8(e.what());
        }
        return listing;
    });
}

FileSystem::FolderContents CachedFileSystem::listContents(const QString& folder) const {
    const Listing found = listing(folder);
    // An empty failure text means success. A kept failure is thrown anew on each call, so callers
    // meet it as they would the first one.
    if (!found.failure.isEmpty())
        throw FileError(found.failure);
    return found.contents;
}

// Climbs towards the root through folderExists. With the root "/x/g/", "/x/g/a/b.odf" first asks
// for "/x/g/a", and that asks for "/x/g"; the parent of "/x/g" is outside the root, so the disk
// answers and the climb ends.
std::optional<bool> CachedFileSystem::listed(const QString& path, bool file) const {
    const QString key = keyOf(path);
    const qsizetype slash = key.lastIndexOf(u'/');
    // Without a folder part, directly below "/" or with a closing slash, the path gives no folder
    // and name to look up.
    if (slash <= 0 || slash == key.size() - 1)
        return std::nullopt;
    const QString name = key.mid(slash + 1);
    // Dot parts are not resolved here: "/x/g/../y" would pass the prefix test although it leaves
    // the root.
    if (name == u'.' || name == QStringLiteral("..") || key.contains(QStringLiteral("/./")) ||
        key.contains(QStringLiteral("/../")))
        return std::nullopt;
    const QString folder = key.left(slash);
    // Only the game's own folders are answered from their listings.
    if (!(folder + u'/').startsWith(m_root))
        return std::nullopt;
    // The folder itself must be there for its listing to speak about the entry.
    if (!folderExists(folder))
        return false;
    const Listing names = listing(folder);
    if (!names.failure.isEmpty())
        return std::nullopt;
    const QSet<QString>& index = file ? names.files : names.subfolders;
#ifdef Q_OS_WIN
    return index.contains(name.toCaseFolded());
#else
    return index.contains(name);
#endif
}

bool CachedFileSystem::fileExists(const QString& path) const {
    return remembered(m_fileExists, path, [&] {
        const std::optional<bool> known = listed(path, true);
        return known ? *known : m_disk.fileExists(path);
    });
}

bool CachedFileSystem::folderExists(const QString& path) const {
    // The game root and the folders outside it are asked of the disk.
    return remembered(m_folderExists, path, [&] {
        const std::optional<bool> known = listed(path, false);
        return known ? *known : m_disk.folderExists(path);
    });
}

// Touches no cache, so the threads of prefill can run it side by side without the lock. A failed
// read is stored in the Content, not thrown, and leaves no bytes and a line count of 0.
std::shared_ptr<CachedFileSystem::Content> CachedFileSystem::readContent(const QString& path,
                                                                         bool parse) const {
    auto read = std::make_shared<Content>();
    try {
        read->bytes = m_disk.readBytes(path);
        read->lineCount = countLines(read->bytes);
        // An ODF's lines are wanted again only for the rare weapon file or broken chain.
        if (parse)
            read->parsed = parseOdfInPlace(read->bytes);
    } catch (const FileError& e) {
        read->failure = QString::fromUtf8(e.what());
    }
    return read;
}

std::shared_ptr<CachedFileSystem::Content> CachedFileSystem::content(const QString& path) const {
    return remembered(m_contents, keyOf(path), [&] { return readContent(path, false); });
}

std::string CachedFileSystem::readBytes(const QString& path) const {
    // While frozen, a file not kept (a picture, most often) is read as it is, without
    // the line count and copy of a kept content.
    if (m_frozen && !m_contents.contains(keyOf(path)))
        return m_disk.readBytes(path);
    const std::shared_ptr<Content> read = content(path);
    if (!read->failure.isEmpty())
        throw FileError(read->failure);
    return read->bytes;
}

CachedFileSystem::Lines CachedFileSystem::lines(const QString& path) const {
    const std::shared_ptr<Content> read = content(path);
    if (!read->failure.isEmpty())
        throw FileError(read->failure);
    // A frozen Content may be shared by several threads, so missing lines are split into a vector
    // of the caller's own and not stored.
    if (m_frozen) {
        // The pointer leads to the lines but owns the whole Content, so they stay valid after the
        // cache has been emptied.
        if (read->lines)
            return Lines(read, &*read->lines);
        return std::make_shared<const std::vector<std::string>>(splitLines(read->bytes));
    }
    // content has already released the lock. It is taken again so that the test and the filling
    // are one step and no thread replaces lines already handed out.
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!read->lines)
        read->lines = splitLines(read->bytes);
    return Lines(read, &*read->lines);
}

std::shared_ptr<const ParsedOdf> CachedFileSystem::parsedOdf(const QString& path) const {
    const std::shared_ptr<Content> read = content(path);
    if (!read->failure.isEmpty())
        throw FileError(read->failure);
    if (m_frozen) {
        if (read->parsed)
            return std::shared_ptr<const ParsedOdf>(read, &*read->parsed);
        // Parsed in place, so it keeps the content whose bytes it points into.
        return std::shared_ptr<const ParsedOdf>(new ParsedOdf(parseOdfInPlace(read->bytes)),
                                                [read](const ParsedOdf* parsed) { delete parsed; });
    }
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Parsing happens at most once per kept Content; a second parse would replace the object that
    // earlier callers still point to.
    if (!read->parsed)
        read->parsed = parseOdfInPlace(read->bytes);
    return std::shared_ptr<const ParsedOdf>(read, &*read->parsed);
}

int CachedFileSystem::lineCount(const QString& path) const {
    const std::shared_ptr<Content> read = content(path);
    if (!read->failure.isEmpty())
        throw FileError(read->failure);
    return read->lineCount;
}

void CachedFileSystem::prefill(const QStringList& paths, int threads,
                               const std::function<void()>& meanwhile) {
    // One slot per path: the shared counter gives each index to a single thread, so the slots need
    // no lock, and they are read only after the joins.
    std::vector<std::shared_ptr<Content>> read(static_cast<size_t>(paths.size()));
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        for (qsizetype i = next++; i < paths.size(); i = next++)
            read[static_cast<size_t>(i)] = readContent(paths[i], true);
    };
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread also works: 4 threads start three workers,
    // and 1 starts none.
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    meanwhile();
    work();
    for (std::thread& worker : workers)
        worker.join();
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_contents.reserve(m_contents.size() + paths.size());
    // A content already kept wins over the one just read, so a path named twice keeps its first
    // reading.
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (const QString key = keyOf(paths[i]); !m_contents.contains(key))
            m_contents.insert(key, std::move(read[static_cast<size_t>(i)]));
}

std::jthread CachedFileSystem::clearContentsAside() {
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The member is empty before the thread starts, so later reads fill a fresh cache. Only the
    // cache's references are dropped; a Content still held through lines or parsedOdf lives on.
    return std::jthread([contents = std::exchange(m_contents, {})]() mutable { contents.clear(); });
}

void CachedFileSystem::listFolder(const QString& folder) {
    if (!folderExists(folder))
        return;
    // Called for its effect on the cache; the result is dropped.
    listing(folder);
}

QString CachedFileSystem::identity(const QString& path) const {
    return remembered(m_identities, keyOf(path), [&] { return m_disk.identity(path); });
}

QString CachedFileSystem::sameFileKey(const QString& path) const {
    return remembered(m_sameFileKeys, keyOf(path), [&] { return m_disk.sameFileKey(path); });
}

void CachedFileSystem::writeNewFile(const QString& path, const std::string&) {
    refuseWriting(path);
}
// Both moves name the destination in their message.
void CachedFileSystem::moveOver(const QString&, const QString& to) {
    refuseWriting(to);
}
void CachedFileSystem::moveNew(const QString&, const QString& to) {
    refuseWriting(to);
}
void CachedFileSystem::removeFile(const QString& path) {
    refuseWriting(path);
}
void CachedFileSystem::resetAttributes(const QString& path) {
    refuseWriting(path);
}
void CachedFileSystem::appendToFile(const QString& path, const std::string&) {
    refuseWriting(path);
}
void CachedFileSystem::createFolder(const QString& path) {
    refuseWriting(path);
}

} // namespace velko
