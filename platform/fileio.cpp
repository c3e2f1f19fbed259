#include "fileio.h"

#include "error.h"
#include "largebuffers.h"

#include <QFile>
#include <QSaveFile>

namespace FileIO {

QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file %1").arg(path));
    // The bytes the file holds now, then any it has gained since, or all of a file whose size
    // is not known ahead.
    QByteArray bytes = LargeBuffers::bytes(file.size());
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read >= 0) {
        bytes.truncate(read);
        bytes += file.readAll();
    }
    if (read < 0 || file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Failed to Load Stream"));
    return bytes;
}

void write(const QString &path, const QByteArray &bytes)
{
    write(path, [&](const ByteSink &sink) { sink(bytes); });
}

void write(const QString &path, const std::function<void(const ByteSink &)> &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot create file %1").arg(path));
    bool written = true;
    content([&](QByteArrayView bytes) {
        written = written && file.write(bytes.data(), bytes.size()) == bytes.size();
    });
    if (!written || !file.commit())
        throw Error(QStringLiteral("Failed to Save Stream"));
}

} // namespace FileIO
