#include "platform/FileNames.h"

#include <QDir>
#include <algorithm>

namespace velko {
namespace {

/// Where a byte that is not part of valid UTF-8 is kept: U+DC80 to U+DCFF.
constexpr char16_t kKeptByteBase = 0xDC00;

bool isContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

/// The length of the well-formed UTF-8 sequence at the start of bytes, or 0 when there is
/// none. The second byte's range is what rules out overlong forms, encoded surrogates and
/// code points above U+10FFFF.
size_t sequenceLength(std::string_view bytes) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!isContinuation(at(i)))
            return 0;
    return length;
}

char32_t decodeSequence(std::string_view bytes, size_t length) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char leadMask = length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
    char32_t code = at(0) & leadMask;
    for (size_t i = 1; i < length; ++i)
        code = (code << 6) | (at(i) & 0x3F);
    return code;
}

void appendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out.append(static_cast<char>(code));
    } else if (code < 0x800) {
        out.append(static_cast<char>(0xC0 | (code >> 6)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(static_cast<char>(0xE0 | (code >> 12)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (code >> 18)));
        out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool isKeptByte(char16_t c) {
    return c >= kKeptByteBase + 0x80 && c <= kKeptByteBase + 0xFF;
}

/// Whether the character at i of text is a surrogate without its partner.
bool isLoneSurrogate(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

/// Tabs, line breaks and the other characters that would break a line or vanish on a
/// terminal: C0 controls, DEL, C1 controls and the Unicode line and paragraph separators.
bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

QString hex(unsigned value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString decodeFileName(std::string_view bytes) {
    // Game files have plain ASCII names: they take the short way.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out.append(QChar(c));
            ++i;
            continue;
        }
        const size_t length = sequenceLength(bytes.substr(i));
        if (length == 0) {
            out.append(QChar(char16_t(kKeptByteBase + c)));
            ++i;
            continue;
        }
        const char32_t code = decodeSequence(bytes.substr(i), length);
        if (QChar::requiresSurrogates(code)) {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
        } else {
            out.append(QChar(char16_t(code)));
        }
        i += length;
    }
    return out;
}

QByteArray encodeFileName(const QString& path) {
    const bool plain =
        std::none_of(path.begin(), path.end(), [](QChar c) { return c.isSurrogate(); });
    if (plain)
        return path.toUtf8();
    QByteArray out;
    out.reserve(path.size() * 3);
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path[i + 1].isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(c, path[i + 1].unicode()));
            ++i;
        } else if (isKeptByte(c) && isLoneSurrogate(path, i)) {
            out.append(static_cast<char>(c - kKeptByteBase));
        } else {
            // Any other lone surrogate (never read from a Unix name) in its 3-byte form.
            appendUtf8(out, c);
        }
    }
    return out;
}

QString shownText(const QString& text) {
    const auto needsEscape = [&](qsizetype i) {
        return isControl(text[i].unicode()) || isLoneSurrogate(text, i);
    };
    qsizetype first = 0;
    while (first < text.size() && !needsEscape(first))
        ++first;
    if (first == text.size())
        return text;
    QString out = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!needsEscape(i))
            out += QChar(c);
        else if (c < 0x80)
            out += QStringLiteral("\\x") + hex(c, 2);
        else if (isKeptByte(c))
            out += QStringLiteral("\\x") + hex(c - kKeptByteBase, 2);
        else
            out += QStringLiteral("\\u") + hex(c, 4);
    }
    return out;
}

QString shownPath(const QString& path) {
    return shownText(QDir::toNativeSeparators(path));
}

} // namespace velko
