#pragma once
// JSON written straight into one byte buffer as it is made, laid out as QJsonDocument's
// indented form lays it out (four blanks a level, "key": value, the same escapes), without
// building the document first. Members are written in the order given: give them sorted
// where the output must equal Qt's.

#include <QByteArray>
#include <QString>
#include <vector>

namespace velko {

class JsonWriter {
public:
    explicit JsonWriter(QByteArray& out) : m_out(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The name of the member whose value comes next.
    void key(const char* name);

    void value(const QString& text);
    void value(const char* text) { value(QString::fromUtf8(text)); }
    void value(int number);
    void value(bool truth);
    void null();

    /// Ends the document with a line end, as QJsonDocument::toJson does.
    void finish() { m_out += '\n'; }

private:
    void beforeValue();
    void close(char bracket);
    void indent(size_t depth);
    void string(const QString& text);

    QByteArray& m_out;
    /// For each open object or array: how many members or elements it has so far.
    std::vector<int> m_counts;
    bool m_afterKey = false;
};

} // namespace velko
