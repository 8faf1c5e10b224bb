#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace velko {
namespace {

/* Wine keeps the registry of a prefix in text files; system.reg holds
   HKEY_LOCAL_MACHINE:

   WINE REGISTRY Version 2
   ;; All keys relative to \\Machine
   #arch=win64

   [Software\\Brennix\\Tervian Corvane II\\v1.0] 1700000000
   #time=1d9a1b2c3d4e5f6
   "InstallPath"="C:\\Games\\Corvane2"
   @="default value"
   "Count"=dword:00000002
   "Data"=hex:01,02,\
     03

   Key names and texts use C-like escapes (\\ \" \n ..., \x followed by up to four hex
   digits, a backslash and up to three octal digits); a line ending in a backslash goes on
   in the next line. */

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// Reads an escaped text from s[pos] up to the unescaped close character and moves pos
// past it; nothing when the close character is missing.
std::optional<QString> readEscaped(std::string_view s, size_t& pos, char close) {
    QString out;
    while (pos < s.size()) {
        const char c = s[pos++];
        if (c == close)
            return out;
        if (c != '\\') {
            out += QChar(static_cast<unsigned char>(c));
            continue;
        }
        if (pos >= s.size())
            break;
        const char e = s[pos++];
        // The C escapes Wine writes for control characters.
        static constexpr std::string_view kLetters = "abefnrtv";
        static constexpr char16_t kControls[] = {0x07, 0x08, 0x1b, 0x0c, 0x0a, 0x0d, 0x09, 0x0b};
        if (const size_t k = kLetters.find(e); k != std::string_view::npos) {
            out += QChar(kControls[k]);
            continue;
        }
        if (e == 'x') {
            char16_t value = 0;
            int digits = 0;
            for (; digits < 4 && pos < s.size() && hexDigit(s[pos]) >= 0; ++digits, ++pos)
                value = static_cast<char16_t>(value * 16 + hexDigit(s[pos]));
            out += digits > 0 ? QChar(value) : QChar(u'x');
        } else if (isOctal(e)) {
            char16_t value = static_cast<char16_t>(e - '0');
            for (int digits = 1; digits < 3 && pos < s.size() && isOctal(s[pos]); ++digits, ++pos)
                value = static_cast<char16_t>(value * 8 + (s[pos] - '0'));
            out += QChar(value);
        } else {
            // \\, \" and every other escaped character stand for themselves.
            out += QChar(static_cast<unsigned char>(e));
        }
    }
    return std::nullopt;
}

// The file's lines with continuation lines joined (leading blanks of the continuation
// dropped).
std::vector<std::string> logicalLines(std::string_view bytes) {
    std::vector<std::string> lines;
    bool continues = false;
    for (std::string& line : splitLines(bytes)) {
        if (continues) {
            const size_t start = line.find_first_not_of(" \t");
            lines.back() += start == std::string::npos ? std::string() : line.substr(start);
        } else {
            lines.push_back(std::move(line));
        }
        continues = !lines.back().empty() && lines.back().back() == '\\';
        if (continues)
            lines.back().pop_back();
    }
    return lines;
}

bool sameKey(const QStringList& a, const QStringList& b, qsizetype count) {
    if (a.size() < count || b.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// One value line after its name and "=": a plain string, str(n):"..." for the other
// string types, or dword:/hex:/hex(n): data.
RegistryValue parseData(QString name, std::string_view data) {
    RegistryValue value;
    value.name = std::move(name);
    size_t pos = 0;
    bool quoted = false;
    if (data.substr(0, 1) == "\"") {
        value.isString = true;
        quoted = true;
        pos = 1;
    } else if (data.substr(0, 4) == "str(") {
        const size_t close = data.find("):\"");
        if (close != std::string_view::npos) {
            bool ok = false;
            const int type = QString::fromLatin1(data.substr(4, close - 4)).toInt(&ok, 16);
            value.isString = ok && type == 1;
            quoted = true;
            pos = close + 3;
        }
    }
    if (quoted) {
        if (auto text = readEscaped(data, pos, '"'))
            value.data = *text;
        else
            value.isString = false;
    } else {
        value.data = QString::fromLatin1(data);
    }
    return value;
}

// The name at the start of a value line ("name" or @ for the default value) and the
// position after its "=".
std::optional<QString> parseValueName(std::string_view line, size_t& pos) {
    QString name;
    if (line.substr(0, 1) == "@") {
        pos = 1;
    } else if (line.substr(0, 1) == "\"") {
        pos = 1;
        auto text = readEscaped(line, pos, '"');
        if (!text)
            return std::nullopt;
        name = *text;
    } else {
        return std::nullopt;
    }
    if (line.substr(pos, 1) != "=")
        return std::nullopt;
    ++pos;
    return name;
}

struct KeyMatch {
    bool exists = false;
    std::vector<RegistryValue> values;
};

} // namespace

QString mapWineDrivePath(const QString& prefix, const QString& windowsPath) {
    if (windowsPath.size() < 2 || !windowsPath[0].isLetter() || windowsPath[0].unicode() > 0x7f ||
        windowsPath[1] != u':' || (windowsPath.size() > 2 && windowsPath[2] != u'\\'))
        return windowsPath;
    const QChar drive = windowsPath[0].toLower();
    QString base;
    if (drive == u'c') {
        base = prefix + QStringLiteral("/drive_c");
    } else {
        base = prefix + QStringLiteral("/dosdevices/") + drive + u':';
        if (!QFileInfo::exists(base))
            return windowsPath;
    }
    QString rest = windowsPath.mid(2);
    rest.replace(u'\\', u'/');
    return QDir::toNativeSeparators(base + rest);
}

std::optional<std::vector<RegistryValue>>
parseWineMachineKey(std::string_view systemReg, const QString& prefix, const QString& key) {
    const QStringList wanted = key.split(u'\\', Qt::SkipEmptyParts);
    const std::vector<std::string> lines = logicalLines(systemReg);

    bool win64 = false;
    for (const std::string& line : lines) {
        if (line.substr(0, 1) == "[")
            break;
        if (line == "#arch=win64")
            win64 = true;
    }
    // The 32-bit view of HKEY_LOCAL_MACHINE\Software in a 64-bit prefix.
    std::vector<QStringList> candidates;
    if (win64 && !wanted.isEmpty() && wanted[0].compare(u"Software", Qt::CaseInsensitive) == 0) {
        QStringList view = wanted;
        view.insert(1, QStringLiteral("Wow6432Node"));
        candidates.push_back(view);
    }
    candidates.push_back(wanted);

    std::vector<KeyMatch> matches(candidates.size());
    KeyMatch* current = nullptr;
    for (const std::string& line : lines) {
        if (line.substr(0, 1) == "[") {
            current = nullptr;
            size_t pos = 1;
            const auto name = readEscaped(line, pos, ']');
            if (!name)
                continue;
            const QStringList path = name->split(u'\\', Qt::SkipEmptyParts);
            for (size_t i = 0; i < candidates.size(); ++i) {
                const QStringList& c = candidates[i];
                if (!sameKey(path, c, c.size()))
                    continue;
                // A key that holds only subkeys has no section of its own.
                matches[i].exists = true;
                if (path.size() == c.size())
                    current = &matches[i];
            }
            continue;
        }
        if (!current)
            continue;
        size_t pos = 0;
        if (auto name = parseValueName(line, pos)) {
            RegistryValue value = parseData(*name, std::string_view(line).substr(pos));
            if (value.isString)
                value.data = mapWineDrivePath(prefix, value.data);
            current->values.push_back(std::move(value));
        }
    }
    for (KeyMatch& match : matches)
        if (match.exists)
            return std::move(match.values);
    return std::nullopt;
}

#ifdef _WIN32

std::optional<std::vector<RegistryValue>> readMachineKey(const QString& key) {
    HKEY handle = nullptr;
    const QByteArray keyName = key.toLocal8Bit();
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName.constData(), 0, KEY_READ | KEY_WOW64_32KEY,
                      &handle) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD maxName = 0;
    DWORD maxData = 0;
    if (RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &maxName, &maxData, nullptr, nullptr) != ERROR_SUCCESS) {
        maxName = 16383;
        maxData = 4096;
    }
    std::vector<char> name(maxName + 1);
    std::vector<BYTE> data(maxData + 1);
    std::vector<RegistryValue> values;
    DWORD index = 0;
    for (int retries = 0; retries < 8;) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataLength = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LONG rc = RegEnumValueA(handle, index, name.data(), &nameLength, nullptr, &type,
                                      data.data(), &dataLength);
        if (rc == ERROR_MORE_DATA) {
            // The key changed since its sizes were asked: grow and read the value again.
            name.resize(std::max<size_t>(name.size() * 2, 16384));
            data.resize(std::max<size_t>(data.size() * 2, dataLength + 1));
            ++retries;
            continue;
        }
        if (rc != ERROR_SUCCESS)
            break; // ERROR_NO_MORE_ITEMS after the last value
        RegistryValue value;
        value.name = QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(nameLength));
        value.isString = type == REG_SZ;
        if (value.isString) {
            // The text ends at its terminating zero.
            size_t length = 0;
            while (length < dataLength && data[length] != 0)
                ++length;
            value.data = QString::fromLocal8Bit(reinterpret_cast<const char*>(data.data()),
                                                static_cast<qsizetype>(length));
        }
        values.push_back(std::move(value));
        ++index;
        retries = 0;
    }
    RegCloseKey(handle);
    return values;
}

#else

std::optional<std::vector<RegistryValue>> readMachineKey(const QString& key) {
    // The default Wine prefix; other prefixes are not looked for.
    const QString prefix = QDir::homePath() + QStringLiteral("/.wine");
    QFile file(prefix + QStringLiteral("/system.reg"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return parseWineMachineKey(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), prefix, key);
}

#endif

} // namespace velko
