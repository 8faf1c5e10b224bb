#include "platform/GameFileNames.h"

#include "platform/FileNames.h"
#include "platform/Text.h"

#include <algorithm>

namespace velko {

DiskSpellings::DiskSpellings(const QString& name) : utf8(name) {
#ifdef Q_OS_UNIX
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return;
    const std::string cp1252 = toCp1252(name);
    if (fromCp1252(cp1252) != name)
        return;
    if (QString onDisk = decodeFileName(cp1252); onDisk != name)
        bytes = std::move(onDisk);
#endif
}

} // namespace velko
