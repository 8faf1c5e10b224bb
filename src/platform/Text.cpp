#include "platform/Text.h"

#include <algorithm>
#include <array>

namespace velko {
namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes, which map to the
// C1 control of the same number so that they round-trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Byte 0x93 reads kHigh[0x13] and gives U+201C; unassigned 0x81 falls through as U+0081.
char16_t decode(unsigned char c) {
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] != 0)
        return kHigh[c - 0x80];
    return c;
}

/// The byte of a character of 0x80..0x9F of Windows-1252, or 0 for none.
char highByteOf(char32_t u) {
    for (size_t i = 0; i < kHigh.size(); ++i) {
        const char16_t expect = kHigh[i] != 0 ? kHigh[i] : char16_t(0x80 + i);
        if (expect == u)
            return static_cast<char>(0x80 + i);
    }
    return 0;
}

} // namespace

bool fitsCp1252(char32_t c) {
    return c < 0x80 || (c >= 0xA0 && c < 0x100) || highByteOf(c) != 0;
}

QString fromCp1252(std::string_view bytes) {
    // Outside 0x80..0x9F Windows-1252 is Latin-1, which Qt converts in bulk.
    if (!bytes.empty() && std::none_of(bytes.begin(), bytes.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x80 && u < 0xA0;
        }))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        out.append(QChar(decode(static_cast<unsigned char>(c))));
    return out;
}

std::string toCp1252(QStringView text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar qc : text) {
        const char16_t u = qc.unicode();
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        const char mapped = highByteOf(u);
        out.push_back(mapped != 0 ? mapped : '?');
    }
    return out;
}

} // namespace velko
