#pragma once
// A recovery file: what an editor window holds that no save has written yet, kept in the
// user's data folder so that a killed or crashed run loses nothing. JSON, UTF-8:
//
//   { "format": "velko-recovery", "version": 1,
//     "root": game root, "object": the object's file (full paths; see pathJson),
//     "className": the class box's text, "changed": milliseconds since 1970 (UTC),
//     "files": [ { "path", "size", "modifiedNs", "hash" } ]  the object's files as read,
//     "parts": { part name: the part's data }                the edited parts }
//
// Game text is bytes: in "parts" each byte is one character U+0000 to U+00FF.

#include "platform/FileStamp.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <stdexcept>
#include <vector>

namespace velko {

/// A recovery file that cannot be read: what() says why.
class RecoveryBroken : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One file as it was read, as the recovery file keeps it.
struct RecordedFile {
    QString path;
    FileStamp stamp;
};

struct RecoveryRecord {
    static constexpr int kVersion = 1;

    QString root;
    QString object;
    QString className;
    qint64 changedMs = 0;
    std::vector<RecordedFile> files;
    QJsonObject parts;

    QByteArray toJson() const;
    /// Throws RecoveryBroken: not JSON, another format or version, a field missing.
    static RecoveryRecord fromJson(const QByteArray& bytes);
};

/// A stamp as the recovery file keeps it: size, time and the hash of the bytes (taken
/// from the kept bytes where the stamp has them).
FileStamp storedStamp(const FileStamp& stamp);

/// A path as JSON: its text, or {"bytes": hex} for a name whose bytes are no valid UTF-8
/// (see decodeFileName), and back. jsonPath throws RecoveryBroken.
QJsonValue pathJson(const QString& path);
QString jsonPath(const QJsonValue& value);

/// Game bytes as JSON text, one character per byte, and back.
QString bytesText(std::string_view bytes);
std::string textBytes(const QString& text);

} // namespace velko
