#include "fileio.h"

#include "error.h"
#include "largebuffers.h"
#include "localpath.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

Error cannotOpen(const QString &path)
{
    return Error(QStringLiteral("Cannot open file %1").arg(LocalPath::readable(path)));
}

Error cannotCreate(const QString &path)
{
    return Error(QStringLiteral("Cannot create file %1").arg(LocalPath::readable(path)));
}

Error failedToSave()
{
    return Error(QStringLiteral("Failed to Save Stream"));
}

// Hands an open descriptor to file, which closes it from then on.
void adopt(QFile &file, int descriptor, QIODevice::OpenMode mode, const Error &error)
{
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw error;
    }
}

// The bytes the file holds now, then any it has gained since, or all of a file whose size is
// not known ahead (as those of /proc).
QByteArray readToTheEnd(QFile &file)
{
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

QByteArray folderOf(const QByteArray &path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

// The file that a chain of symbolic links ends in: a save replaces that file, not the link.
QByteArray endOfLinks(QByteArray path, const QString &name)
{
    // The system's own limit on links followed in one lookup.
    const int maximumLinks = 40;
    for (int followed = 0; followed < maximumLinks; ++followed) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length < 0)
            return path; // not a link: creating the file reports whatever else is wrong
        if (length == sizeof target)
            throw cannotCreate(name);
        const QByteArray next(target, length);
        path = next.startsWith('/') ? next : folderOf(path) + next;
    }
    throw cannotCreate(name);
}

// Creates a file of a new name in folder, never one that exists already: its descriptor, or -1.
int createUniqueFile(const QByteArray &folder, QByteArray *path)
{
    const int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        *path = folder + ".inkbrook-" +
                QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        const int descriptor =
            ::open(path->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// A new file beside the one it is to replace, with a short name so that it fits whatever the
// length of the name it replaces. It is removed again unless it has been put in place.
class TemporaryFile
{
public:
    TemporaryFile(const QByteArray &target, const QString &name) : m_target(target)
    {
        QByteArray path;
        const int descriptor = createUniqueFile(folderOf(target), &path);
        if (descriptor < 0)
            throw cannotCreate(name);
        if (!m_file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            ::unlink(path.constData());
            throw cannotCreate(name);
        }
        m_path = path;
    }
    ~TemporaryFile()
    {
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }

    QFile &file() { return m_file; }

    // Gives the new file the owner, group and permissions of the one it replaces. Only root
    // may give a file away; anyone else saves a file that is then their own, as a new file
    // would be, so a refused change of owner is no failure.
    void takeOwnershipOf(const struct stat &old)
    {
        const int descriptor = m_file.handle();
        if (::fchown(descriptor, old.st_uid, old.st_gid) != 0)
            (void)::fchown(descriptor, uid_t(-1), old.st_gid);
        // After the owner: a change of owner clears the set-user and set-group bits.
        if (::fchmod(descriptor, old.st_mode & 07777) != 0)
            throw failedToSave();
    }

    // Makes sure the bytes are on the disk, then puts the file in place of the target.
    void commit()
    {
        if (!m_file.flush() || ::fsync(m_file.handle()) != 0)
            throw failedToSave();
        m_file.close();
        if (::rename(m_path.constData(), m_target.constData()) != 0)
            throw failedToSave();
        m_path.clear();
    }

private:
    QByteArray m_target;
    QByteArray m_path;
    QFile m_file;
};

void writeContent(QFile &file, const std::function<void(const ByteSink &)> &content)
{
    bool written = true;
    content([&](QByteArrayView bytes) {
        written = written && file.write(bytes.data(), bytes.size()) == bytes.size();
    });
    if (!written || !file.flush())
        throw failedToSave();
}

// A pipe or a device is written into: replacing it with a file would end what it is.
void writeInPlace(const QByteArray &target, const QString &name, bool isPipe,
                  const std::function<void(const ByteSink &)> &content)
{
    // Without a reader, opening a pipe would wait for one with the window frozen.
    const int descriptor = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0 && isPipe && errno == ENXIO)
        throw Error(QStringLiteral("Cannot create file %1: no program is reading from this pipe")
                        .arg(LocalPath::readable(name)));
    if (descriptor < 0)
        throw cannotCreate(name);
    // From here on a full pipe makes the write wait for its reader, as any writer does.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        throw cannotCreate(name);
    }
    QFile file;
    adopt(file, descriptor, QIODevice::WriteOnly, cannotCreate(name));
    writeContent(file, content);
}

void writeReplacing(const QByteArray &target, const QString &name, const struct stat *old,
                    const std::function<void(const ByteSink &)> &content)
{
    TemporaryFile temporary(target, name);
    if (old)
        temporary.takeOwnershipOf(*old);
    writeContent(temporary.file(), content);
    temporary.commit();
}

} // namespace

namespace FileIO
{

QByteArray read(const QString &path)
{
    // Not waiting for a writer: a pipe opens at once, and is then refused like any file that
    // is not a regular one (a pipe may never end, a device such as /dev/zero never does).
    const int descriptor =
        ::open(LocalPath::toBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        throw cannotOpen(path);
    QFile file;
    adopt(file, descriptor, QIODevice::ReadOnly, cannotOpen(path));
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode))
        throw cannotOpen(path);
    if (!S_ISREG(status.st_mode))
        throw Error(QStringLiteral("Cannot open file %1: it is not a regular file")
                        .arg(LocalPath::readable(path)));
    return readToTheEnd(file);
}

void write(const QString &path, const QByteArray &bytes)
{
    write(path, [&](const ByteSink &sink) { sink(bytes); });
}

void write(const QString &path, const std::function<void(const ByteSink &)> &content)
{
    const QByteArray target = endOfLinks(LocalPath::toBytes(path), path);
    struct stat old;
    if (::stat(target.constData(), &old) != 0)
        return writeReplacing(target, path, nullptr, content);
    if (S_ISDIR(old.st_mode))
        throw cannotCreate(path);
    if (!S_ISREG(old.st_mode))
        return writeInPlace(target, path, S_ISFIFO(old.st_mode), content);
    writeReplacing(target, path, &old, content);
}

} // namespace FileIO
