#pragma once
// What the fuzz targets share: the input cut into parts, a scratch game root that lives
// as long as the process, and the check that stops the run on a broken property.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace velko::fuzz {

/// The input's parts, separated by NUL bytes; the last part runs to the end.
inline std::vector<std::string_view> splitParts(const uint8_t* data, size_t size, size_t maxParts) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        const size_t nul = rest.find('\0');
        if (nul == std::string_view::npos)
            break;
        parts.push_back(rest.substr(0, nul));
        rest.remove_prefix(nul + 1);
    }
    parts.push_back(rest);
    return parts;
}

/// A path of one to four plain components (letters, digits, "_", "-", "."; no ".."), so
/// that every file a target plants lands inside its root, where it is named.
inline bool plainPath(std::string_view path) {
    if (path.empty() || path.size() > 80 || path.front() == '/' || path.back() == '/')
        return false;
    int components = 1;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c == '/') {
            if (path[i + 1] == '/' || ++components > 4)
                return false;
        } else if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') {
            return false;
        }
    }
    return path.find("..") == std::string_view::npos;
}

/// A game root for the whole run, in memory when /dev/shm exists; removed at exit.
inline const QTemporaryDir& scratchRoot() {
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/velko-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/velko-fuzz-XXXXXX"));
    return dir;
}

/// The scratch root as the program keeps GameRoot: ending with the separator.
inline QString scratchGameRoot() {
    return QDir::toNativeSeparators(scratchRoot().path()) + QDir::separator();
}

/// A broken property: says which and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "Property broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds)
        fail(what);
}

} // namespace velko::fuzz
