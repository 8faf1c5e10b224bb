#pragma once
// The floor every benchmark compares with: a file's bytes read by the system alone, one
// open, one fstat for the size, one read into a buffer of that size, one close.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velko::bench {

/// The file's bytes; empty when it cannot be read.
inline std::string plainRead(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0) {
        bytes.resize(static_cast<size_t>(st.st_size));
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

} // namespace velko::bench
