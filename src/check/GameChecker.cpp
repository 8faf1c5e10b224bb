#include "check/GameChecker.h"

#include "check/SaveLeftovers.h"

#include "check/ObjectChecker.h"
#include "document/OdfText.h"
#include "document/ShipImage.h"
#include "platform/FileNames.h"
#include "platform/GameFileNames.h"
#include "platform/Processors.h"
#include "platform/Text.h"

#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace velko {
namespace {

/// Below this many ODFs one thread checks them all.
constexpr int kOdfsPerThread = 200;
constexpr int kMaxThreads = 8;

/// The text without the line numbers in it ("line 4" becomes "line"), which move with edits
/// elsewhere, so that a reason as a problem's value stays.
QString withoutLineNumbers(QString text) {
    static const QRegularExpression lineNumber(QStringLiteral("\\b([Ll]ines?) \\d+"));
    return text.replace(lineNumber, QStringLiteral("\\1"));
}

} // namespace

QString asSentence(QString text) {
    text = text.trimmed();
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

GameChecker::GameChecker(const FileSystem& disk, const QString& root, int threads)
    : m_files(disk, root), m_platform(m_files), m_app(m_platform, QString()), m_listings(m_files),
      m_lookup(m_listings, root,
               [this](const QString& folder, const FileError& e) {
                   // Said once, at the folder itself; the objects whose searches meet it
                   // do not repeat it.
                   m_toldFailures.insert(QString::fromUtf8(e.what()));
                   add({Severity::Error,
                        {relative(folder), 0},
                        QString(),
                        asSentence(QString::fromUtf8(e.what())),
                        CheckKind::Unreadable});
               }),
      m_paths(root), m_threads(threads) {
    m_app.GameRoot = root;
    if (!m_app.GameRoot.endsWith(u'/') && !m_app.GameRoot.endsWith(pathSeparator()))
        m_app.GameRoot += pathSeparator();
}

GameChecker::~GameChecker() {
    m_freeing = m_files.clearContentsAside();
}

QString GameChecker::relative(const QString& path) const {
    return m_paths.relative(path);
}

QString GameChecker::relativeText(QString text) const {
    return m_paths.relativeText(std::move(text));
}

void GameChecker::add(const Finding& found) {
    auto [it, made] =
        m_problems.try_emplace({found.place.file, found.place.line,
                                static_cast<int>(found.severity), relativeText(found.text)});
    Found& problem = it->second;
    if (made) {
        problem.kind = found.kind;
        problem.key = relativeText(found.key);
        problem.value = withoutLineNumbers(relativeText(found.value));
    }
    if (!found.object.isEmpty() && !problem.objects.contains(found.object))
        problem.objects << found.object;
}

void GameChecker::add(const std::vector<Finding>& findings) {
    for (const Finding& f : findings)
        add(f);
}

bool GameChecker::step(const CheckProgress& progress) {
    ++m_done;
    ++m_filesChecked;
    return !progress || progress(m_done, m_total);
}

std::optional<QString> GameChecker::sharedFile(const QString& relativePath) const {
    // Whatever stands there under that name is the file: a device, a pipe or a folder is
    // told as what it is when it is read, never as missing.
    const QString path = m_app.gamePath(relativePath);
    if (!m_files.fileExists(path) && m_files.targetKind(path) == EntryKind::Missing)
        return std::nullopt;
    return path;
}

// Every file under odf whose name ends in ".odf" in any letter case: the files lying in
// odf itself, then those of its subfolders, depth first in listing order. Each folder is
// walked once, under its path without links; what is named like an ODF but is no file is
// told where it lies.
QStringList GameChecker::odfFiles() {
    QStringList all;
    try {
        for (const QString& name : m_listings.files(m_odfFolder))
            all << joinPath(m_odfFolder, name);
    } catch (const FileError& e) {
        add({Severity::Error,
             {relative(m_odfFolder), 0},
             QString(),
             asSentence(QString::fromUtf8(e.what())),
             CheckKind::Unreadable});
    }
    checkFolderEntries(m_odfFolder);
    m_lookup.onFolderEntered([this](const QString& folder) { checkFolderEntries(folder); });
    m_lookup.onLinkSkipped([this](const QString& link, SkippedLink why) {
        const bool loops = why == SkippedLink::Loops;
        add({Severity::Warning,
             {relative(link), 0},
             QString(),
             loops ? QStringLiteral("This link leads back to a folder that holds it, so the check "
                                    "does not follow it; the files there are checked under their "
                                    "own paths.")
                   : QStringLiteral("This link leads to a folder outside the game folder, so "
                                    "neither the check nor the editor reads the files there."),
             loops ? CheckKind::LinkLoops : CheckKind::LinkOutside});
    });
    all << m_lookup.filesBelow(m_odfFolder);
    m_lookup.onFolderEntered({});
    m_lookup.onLinkSkipped({});
    QStringList odfs;
    for (const QString& path : all) {
        m_fileNames.insert(foldedName(fileNameOf(path)));
        if (path.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive))
            odfs << path;
    }
    add(saveLeftovers(m_files, m_app.GameRoot, all,
                      [this](const QString& path) { return relative(path); }));
    return odfs;
}

void GameChecker::checkFolderEntries(const QString& folder) {
    const auto odd = [&](const QString& name, EntryKind kind) {
        if (!name.endsWith(QStringLiteral(".odf"), Qt::CaseInsensitive))
            return;
        add({Severity::Error,
             {relative(joinPath(folder, name)), 0},
             QString(),
             QStringLiteral("This is %1, not a file, so neither the game nor the editor can "
                            "read it as an object.")
                 .arg(describedKind(kind)),
             CheckKind::NotAFile,
             QString(),
             describedKind(kind)});
    };
    try {
        const FileSystem::FolderContents& contents = m_listings.contents(folder);
        for (const QString& name : contents.subfolders)
            odd(name, EntryKind::Folder);
        for (const FileSystem::OtherEntry& entry : contents.others)
            odd(entry.name, entry.kind);
    } catch (const FileError&) {
        // The walk tells of a folder it cannot list.
    }
}

CheckResult GameChecker::run(const CheckProgress& progress) {
    m_odfFolder = m_app.gamePath(QStringLiteral("odf"));
    if (!m_files.folderExists(m_odfFolder)) {
        CheckResult refused;
        refused.notAGameRoot = QStringLiteral("%1 is no game folder: it has no odf folder.")
                                   .arg(shownPath(m_app.GameRoot));
        return refused;
    }
    const QStringList odfs = odfFiles();
    for (const QString& path : odfs)
        m_odfNames.insert(encodeFileName(foldedName(fileNameOf(path))).toStdString());

    QStringList trees;
    const QString treeFolder = m_app.gamePath(QStringLiteral("techtree"));
    if (m_files.folderExists(treeFolder)) {
        try {
            trees = m_listings.files(treeFolder);
        } catch (const FileError& e) {
            add({Severity::Error,
                 {relative(treeFolder), 0},
                 QString(),
                 asSentence(QString::fromUtf8(e.what())),
                 CheckKind::Unreadable});
        }
    }
    // The ODFs, the trees, and the string, sound-event and sprite tables.
    m_total = static_cast<int>(odfs.size() + trees.size()) + 3;

    const auto alongside = [&](bool parallel) { checkSharedFiles(treeFolder, trees, parallel); };
    if (!checkOdfs(odfs, progress, alongside))
        return finish(true);
    // The tooltips are looked up in the string table and the sound events matched with the
    // blocks, each on a thread of its own, while the tree entries are matched with the
    // objects.
    auto tooltips = std::async(std::launch::async, [this] { return checkTooltips(); });
    auto soundEvents = std::async(std::launch::async, [this] { return checkSoundEvents(); });
    const std::vector<Finding> treeEntries = checkTreeEntries();
    add(tooltips.get());
    if (!step(progress))
        return finish(true);
    for (qsizetype i = 0; i < trees.size(); ++i)
        if (!step(progress))
            return finish(true);
    add(treeEntries);
    add(soundEvents.get());
    if (!step(progress))
        return finish(true);
    step(progress);
    return finish(false);
}

void GameChecker::gather(OdfFindings& found) {
    add(found.findings);
    if (found.object)
        m_objects.push_back(std::move(*found.object));
    if (found.objectClass)
        m_classNames.insert(found.objectClass->object, found.objectClass->className);
    for (Reference& tooltip : found.tooltips)
        m_tooltips.push_back(std::move(tooltip));
    for (Reference& event : found.soundEvents)
        m_soundEvents.push_back(std::move(event));
    found = OdfFindings();
}

// Each ODF is checked on its own, so several threads share the work: each has its own
// readers and listings over the run's file layer. What they found is gathered in the
// order of the ODFs, so that the report is the same however many threads ran.
bool GameChecker::checkOdfs(const QStringList& odfs, const CheckProgress& progress,
                            const std::function<void(bool parallel)>& alongside) {
    const int count = static_cast<int>(odfs.size());
    int threads = m_threads;
    if (threads <= 0)
        threads = std::clamp(std::min(usableProcessors(), count / kOdfsPerThread), 1, kMaxThreads);
    // The first ODF is checked before the others start (see below).
    if (threads == 1 || count < 2) {
        alongside(false);
        ObjectChecker checker(m_files, m_app.GameRoot, m_fileNames, m_toldFailures);
        for (const QString& path : odfs) {
            OdfFindings found = checker.check(path);
            gather(found);
            if (!step(progress))
                return false;
        }
        return true;
    }

    // The files are read on all threads first, while this thread lists the picture folder
    // (which a first ODF that is no object never asks for); then the first ODF is checked
    // here, which lists the folders every object looks into, and the file layer is frozen.
    m_files.prefill(odfs, threads, [this] { m_files.listFolder(shipImageFolder(m_app)); });
    std::vector<OdfFindings> found(static_cast<size_t>(count));
    std::vector<char> ready(static_cast<size_t>(count), 0);
    found[0] = ObjectChecker(m_files, m_app.GameRoot, m_fileNames, m_toldFailures).check(odfs[0]);
    ready[0] = 1;
    m_files.setFrozen(true);
    std::atomic<int> next{1};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable checked;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            ObjectChecker checker(m_files, m_app.GameRoot, m_fileNames, m_toldFailures);
            for (int i = next++; i < count && !stop; i = next++) {
                OdfFindings result = checker.check(odfs[i]);
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    found[static_cast<size_t>(i)] = std::move(result);
                    ready[static_cast<size_t>(i)] = 1;
                }
                checked.notify_one();
            }
        });
    alongside(true);
    // This thread gathers in order and reports the progress, so that a window's
    // progress bar and Stop button are served from the thread that owns them.
    bool going = true;
    for (int i = 0; i < count && going; ++i) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            checked.wait(lock, [&] { return ready[static_cast<size_t>(i)] != 0; });
        }
        gather(found[static_cast<size_t>(i)]);
        going = step(progress);
    }
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    m_files.setFrozen(false);
    return going;
}

CheckResult GameChecker::finish(bool cancelled) {
    CheckResult result;
    result.cancelled = cancelled;
    result.filesChecked = m_filesChecked;
    result.classNames = m_classNames;
    for (const auto& [place, found] : m_problems) {
        const auto& [file, line, severity, text] = place;
        CheckProblem problem;
        problem.severity = static_cast<Severity>(severity);
        problem.file = file;
        problem.line = line;
        problem.text = text;
        problem.object = found.objects.value(0);
        problem.otherObjects = std::max(0, static_cast<int>(found.objects.size()) - 1);
        problem.kind = found.kind;
        problem.key = found.key;
        problem.value = found.value;
        result.problems.push_back(std::move(problem));
    }
    return result;
}

bool GameChecker::isOdfName(const std::string& fileName) const {
    // Names in ASCII letters, nearly all of them, are folded without the conversion.
    if (std::all_of(fileName.begin(), fileName.end(), [](char c) { return (c & 0x80) == 0; }))
        return m_odfNames.contains(toLowerAscii(fileName));
    bool found = false;
    DiskSpellings(fromCp1252(fileName)).forEach([&](const QString& spelling) {
        found = found || m_odfNames.contains(encodeFileName(foldedName(spelling)).toStdString());
    });
    return found;
}

CheckResult checkGameTree(const FileSystem& disk, const QString& root,
                          const CheckProgress& progress, int threads) {
    return GameChecker(disk, root, threads).run(progress);
}

} // namespace velko
