/*
 * Converts a record of unsaved editor work to JSON and back. toJson writes the record as it
 * stands; fromJson checks the document, then its format, then its version, and only then reads the
 * fields, reporting a failed check as RecoveryBroken. Values that plain JSON text or numbers could
 * damage travel in another form: odd file names as hex, wide integers as digits. A field changed
 * on one side needs the matching change on the other.
 */
#include "editor/RecoveryRecord.h"

#include "platform/ContentHash.h"
#include "platform/FileNames.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velko {
namespace {

const QString kFormat = QStringLiteral("velko-recovery");

// An absent name yields a value of type Undefined, so the one type comparison catches both a
// missing field and one of the wrong kind. Callers can then convert the result without silently
// getting a default.
QJsonValue required(const QJsonObject& object, const char* name, QJsonValue::Type type) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.type() != type)
        throw RecoveryBroken(std::string("its field \"") + name + "\" is missing or wrong");
    return value;
}

} // namespace

QJsonValue pathJson(const QString& path) {
    const QByteArray bytes = encodeFileName(path);
    // Decoding replaces invalid UTF-8 with U+FFFD, so a name with such bytes does not come back
    // equal and takes the hex form: bytes FF 41 become "ff41".
    if (QString::fromUtf8(bytes) == path)
        return path;
    return QJsonObject{{"bytes", QString::fromLatin1(bytes.toHex())}};
}

QString jsonPath(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isObject() && value.toObject().value("bytes").isString()) {
        const QByteArray bytes =
            QByteArray::fromHex(value.toObject().value("bytes").toString().toLatin1());
        return decodeFileName(std::string_view(bytes.constData(), size_t(bytes.size())));
    }
    throw RecoveryBroken("a path is missing or wrong");
}

QString bytesText(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string textBytes(const QString& text) {
    // Checked before toLatin1, which would replace such characters without an error. U+00E9
    // becomes the byte E9, while U+0100 throws.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            throw RecoveryBroken("it holds a character that is no byte of a game file");
    return text.toLatin1().toStdString();
}

FileStamp storedStamp(const FileStamp& stamp) {
    FileStamp stored;
    stored.taken = stamp.taken;
    stored.size = stamp.size;
    stored.modifiedNs = stamp.modifiedNs;
    stored.contentHash = stamp.contentHash;
    // toJson writes only contentHash, so a stamp that has just the kept bytes must pass through
    // here or its hash is left out of the file. The kept bytes themselves are not carried over.
    if (!stored.contentHash && stamp.keptBytes)
        stored.contentHash = contentHashOf(*stamp.keptBytes);
    return stored;
}

QByteArray RecoveryRecord::toJson() const {
    QJsonArray fileArray;
    for (const RecordedFile& file : files) {
        // A JSON number is held as a double, exact for whole numbers only up to 2^53. Nanoseconds
        // pass that after about 104 days, so the time is written as digits, and so is the 64-bit
        // hash, in base 16 (255 is "ff").
        QJsonObject entry{{"path", pathJson(file.path)},
                          {"size", double(file.stamp.size)},
                          {"modifiedNs", QString::number(file.stamp.modifiedNs)}};
        if (file.stamp.contentHash)
            entry.insert("hash", QString::number(*file.stamp.contentHash, 16));
        fileArray.append(entry);
    }
    const QJsonObject top{{"format", kFormat},      {"version", kVersion},
                          {"root", pathJson(root)}, {"object", pathJson(object)},
                          {"className", className}, {"changed", QString::number(changedMs)},
                          {"files", fileArray},     {"parts", parts}};
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

RecoveryRecord RecoveryRecord::fromJson(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw RecoveryBroken("it is not a complete recovery file");
    const QJsonObject top = document.object();
    if (top.value("format").toString() != kFormat)
        throw RecoveryBroken("it is no recovery file of this program");
    if (top.value("version").toInt() != kVersion)
        throw RecoveryBroken("it was made by another version of the program");
    RecoveryRecord record;
    record.root = jsonPath(top.value("root"));
    record.object = jsonPath(top.value("object"));
    record.className = top.value("className").toString();
    bool ok = false;
    record.changedMs = required(top, "changed", QJsonValue::String).toString().toLongLong(&ok);
    if (!ok)
        throw RecoveryBroken("its time of the last change is not a number");
    for (const QJsonValue& value : required(top, "files", QJsonValue::Array).toArray()) {
        // An array element that is no object becomes an empty one here, and jsonPath then refuses
        // its missing path.
        const QJsonObject entry = value.toObject();
        RecordedFile file;
        file.path = jsonPath(entry.value("path"));
        // The flag is not in the JSON: each file read back counts as taken.
        file.stamp.taken = true;
        file.stamp.size = qint64(required(entry, "size", QJsonValue::Double).toDouble());
        file.stamp.modifiedNs =
            required(entry, "modifiedNs", QJsonValue::String).toString().toLongLong(&ok);
        if (!ok)
            throw RecoveryBroken("a file's time is not a number");
        // The hash is optional; without it contentHash stays unset, which differs from a hash of
        // 0.
        if (entry.contains("hash")) {
            const quint64 hash = entry.value("hash").toString().toULongLong(&ok, 16);
            if (!ok)
                throw RecoveryBroken("a file's hash is not a number");
            file.stamp.contentHash = hash;
        }
        record.files.push_back(std::move(file));
    }
    record.parts = required(top, "parts", QJsonValue::Object).toObject();
    return record;
}

} // namespace velko
