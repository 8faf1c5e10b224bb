// The peak resident memory of the editor, each case in a child process of its own so that
// the peaks do not mix: a bare Qt main window; the frame with the editor window's load of
// a 200 MB ODF (7.5 million short key lines); the frame with the heavy ship and every
// dialog over it opened and closed in turn. Each peak is printed against its limit: six
// times the bytes of the files the case read, plus the bare window's own peak.

#include "BenchTree.h"
#include "RatioReporter.h"
#include "support/GameTreeGenerator.h"
#include "support/QuietPlatform.h"

#include "editor/ui/MdiEditorWindowHolder.h"
#include "platform/FileSystem.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

using namespace velko;
using velko::test::QuietPlatform;

namespace {

constexpr int kHugeLines = 7'500'000;
constexpr double kTarget = 6.0;
// Outside odf/ships, so that the build menu editor of the heavy ship does not read it.
const char* const kHugeShip = "odf/huge/fhuge.odf";

/// Writes a new file: one the tree already has goes first, since the tree may be a copy of
/// bench/run.sh's shared tree made of hard links.
void writeFile(const std::string& path, const std::string& bytes) {
    std::remove(path.c_str());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

/// The huge object: its main keys, then short key lines of 27 bytes each, then the
/// include of a base file of the generated tree.
void writeHugeShip(const std::string& root) {
    QDir().mkpath(QString::fromStdString(root + "odf/huge"));
    std::remove((root + kHugeShip).c_str());
    std::ofstream out(root + kHugeShip, std::ios::binary | std::ios::trunc);
    out << "unitName = \"Huge\"\r\nrace = \"federation\"\r\nbuildTime = 90\r\n";
    char line[64];
    for (int i = 0; i < kHugeLines; ++i) {
        const int n = std::snprintf(line, sizeof line, "key%07d = %012d\r\n", i, i * 7 % 1000003);
        out.write(line, n);
    }
    out << "#include \"fbattleship_base.odf\"\r\n";
    if (!out)
        throw std::runtime_error("cannot write the huge ship");
}

/// What the dependencies and sounds editors read for the heavy ship: six catalogued tech
/// trees with its entry and a sound-event table with a block for each of its events.
void writeSharedFiles(const std::string& root) {
    QDir().mkpath(QString::fromStdString(root + "techtree"));
    for (int tree = 1; tree <= 6; ++tree) {
        std::string t = "// campaign tree\r\n";
        for (int i = 0; i < 300; ++i)
            t += i == 150 ? "fheavy.odf\t3 fyard.odf\r\n"
                          : "unit" + std::to_string(i) + ".odf\t" + std::to_string(i % 4) + "\r\n";
        writeFile(root + "techtree/c2_fed0" + std::to_string(tree) + ".tt", t);
    }
    static const char* const kEvents[] = {"eventSelect", "eventMove", "eventAttack"};
    std::string table;
    for (int b = 0; b < 500; ++b) {
        const std::string name =
            b < 3 ? "fheavy_" + std::string(kEvents[b]) : "event_" + std::to_string(b);
        table +=
            name + "{\r\n\tSound <federation> \"snd_" + std::to_string(b) + ".wav\"\r\n}\r\n\r\n";
    }
    writeFile(root + "events.dat", table);
}

/// Counts the bytes of every file read through the file layer, each file once.
class CountingFileSystem : public FileSystem {
public:
    std::string readBytes(const QString& path) const override {
        std::string bytes = FileSystem::readBytes(path);
        note(path, bytes.size());
        return bytes;
    }
    std::string readInPieces(const QString& path,
                             const std::function<void(std::string_view)>& consume,
                             FileStat& opened) const override {
        std::string bytes = FileSystem::readInPieces(path, consume, opened);
        note(path, bytes.size());
        return bytes;
    }
    double total() const {
        double sum = 0;
        for (const auto& [path, size] : m_sizes)
            sum += static_cast<double>(size);
        return sum;
    }

private:
    void note(const QString& path, size_t size) const {
        size_t& kept = m_sizes[path];
        kept = std::max(kept, size);
    }
    mutable std::map<QString, size_t> m_sizes;
};

/// Runs the event loop for a while, so that the windows are laid out and painted.
void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

/// Clicks the button, which opens a modal dialog, and closes the dialog with Cancel once
/// it has been shown and its first activation has run; throws when no dialog opened.
void openAndClose(QPushButton* button) {
    int shownTicks = 0;
    QString seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || ++shownTicks < 10)
            return;
        poll.stop();
        seen = dialog->objectName();
        if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")))
            cancel->click();
        else
            dialog->reject();
    });
    poll.start();
    button->click();
    settle(50);
    if (seen.isEmpty())
        throw std::runtime_error("no dialog opened for " + button->objectName().toStdString());
}

/// The frame started as the program starts it, on the game root of the settings file.
struct Frame {
    explicit Frame(const QString& root)
        : settings(root + QStringLiteral("velko.txt")), window(platform, settings) {
        platform.useFiles(&files);
        installEditorWindows(window);
        window.show();
        settle(200);
    }
    ObjectEditorWindow* open(const QString& path) {
        window.openEditorWindow(QDir::toNativeSeparators(path));
        settle(200);
        auto* holder = dynamic_cast<MdiEditorWindowHolder*>(window.editorWindows());
        ObjectEditorWindow* editor = holder ? holder->editor() : nullptr;
        if (!editor || editor->editor().loadOutcome() != LoadOutcome::Loaded)
            throw std::runtime_error("the object did not load: " + path.toStdString());
        return editor;
    }

    CountingFileSystem files;
    QuietPlatform platform;
    QString settings;
    MainWindow window;
};

/// One case in this process; gives the bytes of the files it read.
double runCase(const std::string& name, const QString& root) {
    if (name == "bare") {
        QMainWindow window;
        window.resize(1366, 740);
        window.show();
        settle(300);
        return 0;
    }
    Frame frame(root);
    if (name == "huge") {
        frame.open(root + QString::fromLatin1(kHugeShip));
    } else if (name == "heavy") {
        ObjectEditorWindow* editor = frame.open(root + QStringLiteral("odf/ships/fheavy.odf"));
        for (const char* button : {"cmdSounds", "cmdWeapons", "cmdHardpoints", "cmdBuild",
                                   "cmdNames", "cmdMisc", "cmdTechTree"}) {
            auto* b = editor->findChild<QPushButton*>(QString::fromLatin1(button));
            if (!b)
                throw std::runtime_error(std::string("no button ") + button);
            openAndClose(b);
        }
    } else {
        throw std::runtime_error("no case " + name);
    }
    return frame.files.total();
}

int childMain(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        const double bytes = runCase(argv[2], QString::fromLocal8Bit(argv[3]));
        std::ofstream(argv[4]) << static_cast<long long>(bytes) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

struct Peak {
    double peakBytes = 0;
    double fileBytes = 0;
};

/// Runs one case in a child process: its peak resident memory and the bytes it read.
Peak runChild(const std::string& self, const std::string& name, const std::string& root) {
    const std::string result = root + "peak-" + name + ".txt";
    std::vector<std::string> args = {self, "--case", name, root, result};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + self);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the case " + name + " failed");
    Peak peak;
    peak.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    long long bytes = 0;
    std::ifstream(result) >> bytes;
    peak.fileBytes = static_cast<double>(bytes);
    return peak;
}

/// The smallest peak of several runs, which other work on the machine disturbed least.
Peak lowestPeak(const std::string& self, const std::string& name, const std::string& root,
                int runs) {
    Peak best;
    for (int i = 0; i < runs; ++i) {
        const Peak p = runChild(self, name, root);
        std::printf("%s run %d: peak %.1f MB, files read %.1f MB\n", name.c_str(), i + 1,
                    p.peakBytes / 1e6, p.fileBytes / 1e6);
        std::fflush(stdout);
        if (i == 0 || p.peakBytes < best.peakBytes)
            best = p;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--case") == 0)
        return childMain(argc, argv);
    int runs = 3;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
    try {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        bench::takeGameTree(root);
        const std::string rootText = root.toStdString();
        writeHugeShip(rootText);
        writeSharedFiles(rootText);
        writeFile(rootText + "velko.txt", "selected=" + rootText + "\r\ndisableconfirm=1\r\n");

        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0)
            throw std::runtime_error("cannot find this program");
        self[length] = '\0';

        const Peak bare = lowestPeak(self, "bare", rootText, runs);
        const Peak huge = lowestPeak(self, "huge", rootText, runs);
        const Peak heavy = lowestPeak(self, "heavy", rootText, runs);
        std::printf("bare Qt main window: peak %.1f MB\n", bare.peakBytes / 1e6);
        const bool hugeHolds =
            bench::printPeakRatio("200 MB ODF in the editor window", huge.peakBytes, huge.fileBytes,
                                  bare.peakBytes, kTarget);
        const bool heavyHolds =
            bench::printPeakRatio("start-up, heavy ship, every dialog", heavy.peakBytes,
                                  heavy.fileBytes, bare.peakBytes, kTarget);
        return hugeHolds && heavyHolds ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
