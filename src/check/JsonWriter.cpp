/*
 * Puts commas, line ends and indentation in front of a value instead of behind it, so a closing
 * bracket never has a comma to take back. The top of m_counts is the member count of the innermost
 * open level: beginObject and beginArray push it, key and beforeValue raise it, and close pops it.
 * Calls must nest, and inside an object each value needs its own key first.
 */
#include "check/JsonWriter.h"

namespace velko {
namespace {

char hexDigit(unsigned value) {
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

void escaped(QByteArray& out, char16_t c) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hexDigit((c >> shift) & 0xf);
}

} // namespace

void JsonWriter::indent(size_t depth) {
    m_out.append(static_cast<qsizetype>(4 * depth), ' ');
}

void JsonWriter::beforeValue() {
    // key has already written the comma and indentation and counted the member, so its value only
    // follows on the same line.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_counts.empty())
        return;
    if (m_counts.back()++ > 0)
        m_out += ",\n";
    indent(m_counts.size());
}

// Needs an open object, since m_counts must not be empty here. The name goes through string,
// because value would count it as a member of its own.
void JsonWriter::key(const char* name) {
    if (m_counts.back()++ > 0)
        m_out += ",\n";
    indent(m_counts.size());
    string(QString::fromUtf8(name));
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::beginObject() {
    beforeValue();
    m_out += "{\n";
    m_counts.push_back(0);
}

void JsonWriter::beginArray() {
    beforeValue();
    m_out += "[\n";
    m_counts.push_back(0);
}

void JsonWriter::close(char bracket) {
    if (m_counts.back() > 0)
        m_out += '\n';
    // Popped before indenting, so the bracket stands at the depth of the line that opened the
    // level.
    m_counts.pop_back();
    indent(m_counts.size());
    m_out += bracket;
}

void JsonWriter::endObject() {
    close('}');
}

void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::value(const QString& text) {
    beforeValue();
    string(text);
}

void JsonWriter::value(int number) {
    beforeValue();
    m_out += QByteArray::number(number);
}

void JsonWriter::value(bool truth) {
    beforeValue();
    m_out += truth ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    m_out += "null";
}

void JsonWriter::string(const QString& text) {
    m_out += '"';
    const auto* const begin = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = begin + text.size();
    // Runs of characters written as they are go over in one piece.
    const char16_t* run = begin;
    const auto flush = [&](const char16_t* upTo) {
        if (upTo != run)
            m_out += QStringView(run, upTo).toUtf8();
    };
    for (const char16_t* c = begin; c != end; ++c) {
        const char16_t u = *c;
        // A whole pair stays in the run and goes out as UTF-8; a surrogate on its own is escaped
        // below.
        if (QChar::isHighSurrogate(u) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
            ++c;
            continue;
        }
        if (u >= 0x20 && u != u'"' && u != u'\\' && !QChar::isSurrogate(u))
            continue;
        flush(c);
        run = c + 1;
        switch (u) {
        case u'"':
            m_out += "\\\"";
            break;
        case u'\\':
            m_out += "\\\\";
            break;
        case u'\b':
            m_out += "\\b";
            break;
        case u'\f':
            m_out += "\\f";
            break;
        case u'\n':
            m_out += "\\n";
            break;
        case u'\r':
            m_out += "\\r";
            break;
        case u'\t':
            m_out += "\\t";
            break;
        default:
            escaped(m_out, u);
        }
    }
    flush(end);
    m_out += '"';
}

} // namespace velko
