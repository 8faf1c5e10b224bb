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

namespace {

/// Whether text[i] is a byte kept from a name that is not UTF-8 (see decodeFileName): a
/// lone surrogate from U+DC80 to U+DCFF.
bool isKeptByte(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

bool hasSurrogates(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

} // namespace

QString foldedName(const QString& name) {
    // A name in ASCII letters, nearly every name, folds to its lower case.
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        const auto upper = [](QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; };
        if (std::none_of(name.begin(), name.end(), upper))
            return name;
        QString folded = name;
        for (QChar& c : folded)
            if (upper(c))
                c = QChar(static_cast<char16_t>(c.unicode() - 'A' + 'a'));
        return folded;
    }
    if (!hasSurrogates(name))
        return name.toCaseFolded();
    QString folded;
    folded.reserve(name.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isKeptByte(name, i))
            continue;
        folded += name.mid(start, i - start).toCaseFolded();
        if (i < name.size())
            folded += name[i];
        start = i + 1;
    }
    return folded;
}

std::string gameFileBytes(const QString& nameOnDisk) {
    bool keepsBytes = false;
    for (qsizetype i = 0; i < nameOnDisk.size() && !keepsBytes; ++i)
        keepsBytes = isKeptByte(nameOnDisk, i);
    // A name that is not UTF-8 is named by its bytes on disk, which its exact spelling
    // finds first; any other by its letters in Windows-1252.
    return keepsBytes ? encodeFileName(nameOnDisk).toStdString() : toCp1252(nameOnDisk);
}

} // namespace velko
