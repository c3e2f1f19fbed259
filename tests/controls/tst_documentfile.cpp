// Loading and saving documents through the document control, and what a failure leaves.
#include "error.h"
#include "filecontent.h"
#include "fileio.h"
#include "localpath.h"
#include "richedit.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The names of a folder's entries as the system gives them (Qt leaves out those that are not
// UTF-8).
QList<QByteArray> namesIn(const QByteArray &folder)
{
    QList<QByteArray> names;
    DIR *entries = ::opendir(folder.constData());
    while (const dirent *entry = entries ? ::readdir(entries) : nullptr) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names << QByteArray(entry->d_name);
    }
    if (entries)
        ::closedir(entries);
    return names;
}

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.message();
    }
    return QString();
}

// A small file system of its own, mounted for one test (needs root); unmounted at the end.
class ScratchMount
{
public:
    ScratchMount(const QString &folder, const QString &options) : m_folder(folder)
    {
        m_mounted = geteuid() == 0 && QProcess::execute("mount", {"-t", "tmpfs", "-o", options,
                                                                  "tmpfs", folder}) == 0;
    }
    ~ScratchMount()
    {
        if (m_mounted)
            QProcess::execute("umount", {"-l", m_folder});
    }
    bool mounted() const { return m_mounted; }
    bool remountReadOnly()
    {
        return QProcess::execute("mount", {"-o", "remount,ro", m_folder}) == 0;
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

class TestDocumentFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void loadErrorsNameTheFileAndKeepTheDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("no-such-file.txt");
        QTest::newRow("folder") << QStringLiteral(".");
    }
    void loadErrorsNameTheFileAndKeepTheDocument()
    {
        QFETCH(QString, name);
        const QString path = m_dir.filePath(name);
        TRichEdit edit;
        edit.setPlainText(QStringLiteral("keep me"));
        QCOMPARE(errorOf([&] { edit.Lines.LoadFromFile(path); }),
                 QStringLiteral("Cannot open file ") + path);
        QCOMPARE(edit.toPlainText(), QStringLiteral("keep me"));
    }

    // A file whose size is not known ahead, as those of /proc, is read to its end.
    void fileOfUnknownSizeIsReadWhole()
    {
        const QByteArray bytes = FileIO::read(QStringLiteral("/proc/self/cmdline"));
        QVERIFY(bytes.contains("tst_documentfile"));
        QCOMPARE(bytes, readAll(QStringLiteral("/proc/self/cmdline")));
    }

    // The file named on the command line is read on a thread of its own; what the window then
    // gets is what a read at that moment would have given.
    void readAheadGivesWhatAReadGives_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain text") << QByteArray("caf\xc3\xa9\r\nline\nlast");
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9\r\n");
        QTest::newRow("RTF") << QByteArray("{\\rtf1 text\\par}");
        QTest::newRow("empty") << QByteArray();
    }
    void readAheadGivesWhatAReadGives()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath("ahead.txt");
        writeAll(path, bytes);
        FileReader::readAhead(path);
        const FileContent ahead = FileReader::read(path);
        const FileContent now = FileContent::of(bytes);
        QCOMPARE(ahead.bytes, now.bytes);
        QCOMPARE(ahead.plainText.has_value(), now.plainText.has_value());
        if (now.plainText) {
            QCOMPARE(ahead.plainText->text, now.plainText->text);
            QCOMPARE(ahead.plainText->lineEnds, now.plainText->lineEnds);
            QCOMPARE(ahead.plainText->format.encoding, now.plainText->format.encoding);
        }
    }

    // What was read ahead is used once, for that file only; later reads see the file as it is.
    void readAheadServesOneReadOfItsFile()
    {
        const QString first = m_dir.filePath("first.txt");
        const QString second = m_dir.filePath("second.txt");
        writeAll(first, "first");
        writeAll(second, "second");
        FileReader::readAhead(first);
        QCOMPARE(FileReader::read(second).plainText->text, QStringLiteral("second"));
        writeAll(first, "changed");
        QCOMPARE(FileReader::read(first).plainText->text, QStringLiteral("changed"));
    }

    // The read of the file gets what was read ahead, also when the file was named differently.
    // What this file holds depends on the thread that reads it: its first field is the id of
    // the reading thread, which for the test's own thread is the process id.
    void readAheadIsWhatTheReadOfItsFileGets()
    {
        FileReader::readAhead(QStringLiteral("/proc/thread-self/./stat"));
        const QString stat =
            FileReader::read(QStringLiteral("/proc/thread-self/stat")).takePlainText().text;
        QVERIFY(!stat.isEmpty());
        QVERIFY(stat.section(QLatin1Char(' '), 0, 0) != QString::number(getpid()));
    }

    // A file that cannot be read ahead gives its error to the read that asks for it.
    void readAheadErrorsComeWithTheRead()
    {
        const QString path = m_dir.filePath("missing.txt");
        FileReader::readAhead(path);
        QCOMPARE(errorOf([&] { FileReader::read(path); }),
                 QStringLiteral("Cannot open file ") + path);
        writeAll(path, "there now");
        QCOMPARE(FileReader::read(path).plainText->text, QStringLiteral("there now"));
    }

    void emptyFileLoadsAsEmptyDocument()
    {
        const QString path = m_dir.filePath("empty.txt");
        writeAll(path, QByteArray());
        TRichEdit edit;
        edit.setPlainText(QStringLiteral("old"));
        edit.PlainText = true;
        edit.Lines.LoadFromFile(path);
        QCOMPARE(edit.toPlainText(), QString());
        QCOMPARE(edit.Lines.Count(), 0);
    }

    void savingOntoAFolderFails()
    {
        const QString path = m_dir.filePath("folder");
        QVERIFY(QDir().mkdir(path));
        TRichEdit edit;
        edit.PlainText = true;
        QCOMPARE(errorOf([&] { edit.Lines.SaveToFile(path); }),
                 QStringLiteral("Cannot create file ") + path);
        QVERIFY(QFileInfo(path).isDir());
    }

    void saveKeepsThePermissions()
    {
        const QString path = m_dir.filePath("private.txt");
        writeAll(path, "old");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        TRichEdit edit;
        edit.PlainText = true;
        edit.setPlainText(QStringLiteral("new"));
        edit.Lines.SaveToFile(path);
        QCOMPARE(readAll(path), QByteArray("new"));
        // Only the owner may read and write, before and after.
        QCOMPARE(QFile::permissions(path) & 0x0777, QFile::ReadUser | QFile::WriteUser);
    }

    void saveThroughALinkWritesTheLinkedFile()
    {
        const QString target = m_dir.filePath("target.txt");
        const QString link = m_dir.filePath("link.txt");
        writeAll(target, "old");
        QVERIFY(QFile::link(target, link));
        TRichEdit edit;
        edit.PlainText = true;
        edit.setPlainText(QStringLiteral("new"));
        edit.Lines.SaveToFile(link);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
    }

    // A file of several megabytes goes out in pieces; together they are the whole file.
    void largeFilesSaveWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typedAtTheEnd");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray mixed = QByteArray("caf\xc3\xa9 line\r\nsecond\n").repeated(200000);
        QTest::newRow("unedited UTF-8, mixed line ends") << mixed << QString() << mixed;
        const QByteArray latin = QByteArray("Gr\xfc\xdf"
                                            "e\r\n")
                                     .repeated(300000);
        QTest::newRow("Windows-1252 that gains a character it lacks, at its very end")
            << latin << QStringLiteral("\u65e5")
            << QByteArray("Gr\xc3\xbc\xc3\x9f"
                          "e\r\n")
                       .repeated(300000) +
                   "\xe6\x97\xa5";
    }
    void largeFilesSaveWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typedAtTheEnd);
        QFETCH(QByteArray, saved);
        const QString path = m_dir.filePath(QStringLiteral("large.txt"));
        writeAll(path, file);
        TRichEdit edit;
        edit.PlainText = true;
        edit.Lines.LoadFromFile(path);
        edit.moveCursor(QTextCursor::End);
        edit.insertPlainText(typedAtTheEnd);
        edit.Lines.SaveToFile(path);
        const QByteArray written = readAll(path);
        QCOMPARE(written.size(), saved.size());
        QVERIFY(written == saved);
    }

    void failedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("plainText");
        QTest::newRow("read-only folder") << QStringLiteral("readonly") << true;
        QTest::newRow("full file system") << QStringLiteral("full") << true;
        QTest::newRow("file size limit") << QStringLiteral("limit") << true;
        QTest::newRow("full file system, RTF") << QStringLiteral("full") << false;
        QTest::newRow("file size limit, RTF") << QStringLiteral("limit") << false;
    }
    void failedWriteLeavesTheOldFile()
    {
        QFETCH(QString, how);
        QFETCH(bool, plainText);
        const QString folder = m_dir.filePath(how + QString::number(plainText));
        QVERIFY(QDir().mkpath(folder));
        ScratchMount mount(folder, QStringLiteral("size=64k"));
        const QString path = folder + QStringLiteral("/notes.txt");
        writeAll(path, "the earlier content\r\n");

        TRichEdit edit;
        edit.PlainText = plainText;
        edit.setPlainText(QString(3000000, QLatin1Char('x'))); // written in several pieces
        QString expected = QStringLiteral("Failed to Save Stream");
        QString error;
        if (how == QLatin1String("readonly")) {
            if (mount.mounted())
                QVERIFY(mount.remountReadOnly());
            else if (geteuid() != 0)
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            else
                QSKIP("no way to make a read-only folder here");
            expected = QStringLiteral("Cannot create file ") + path;
            error = errorOf([&] { edit.Lines.SaveToFile(path); });
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (how == QLatin1String("full")) {
            if (!mount.mounted())
                QSKIP("mounting a small file system needs root");
            error = errorOf([&] { edit.Lines.SaveToFile(path); });
        } else {
            // Writes beyond the process's file size limit fail as on a full disk.
            signal(SIGXFSZ, SIG_IGN);
            rlimit old;
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            small.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &small);
            error = errorOf([&] { edit.Lines.SaveToFile(path); });
            setrlimit(RLIMIT_FSIZE, &old);
        }
        QCOMPARE(error, expected);
        QCOMPARE(readAll(path), QByteArray("the earlier content\r\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
    }

    // Files that are not ordinary ones, and names of any bytes.

    void filesThatAreNotRegularAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("pipe without a writer") << m_dir.filePath("refused-pipe");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    }
    void filesThatAreNotRegularAreRefusedAtOnce()
    {
        QFETCH(QString, path);
        if (!QFileInfo::exists(path))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const QString expected =
            QStringLiteral("Cannot open file %1: it is not a regular file").arg(path);
        TRichEdit edit;
        edit.setPlainText(QStringLiteral("keep me"));
        QCOMPARE(errorOf([&] { edit.Lines.LoadFromFile(path); }), expected);
        QCOMPARE(edit.toPlainText(), QStringLiteral("keep me"));
        FileReader::readAhead(path);
        QCOMPARE(errorOf([&] { FileReader::read(path); }), expected);
    }

    // A pipe is written into, once a program reads from it; it stays a pipe.
    void saveWritesIntoAPipe()
    {
        const QString pipe = m_dir.filePath("saved-pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        TRichEdit edit;
        edit.PlainText = true;
        edit.setPlainText(QStringLiteral("through the pipe"));
        QCOMPARE(errorOf([&] { edit.Lines.SaveToFile(pipe); }),
                 QStringLiteral("Cannot create file %1: no program is reading from this pipe")
                     .arg(pipe));

        const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        edit.Lines.SaveToFile(pipe);
        char received[64] = {};
        const ssize_t length = ::read(reader, received, sizeof received);
        ::close(reader);
        QCOMPARE(QByteArray(received, int(length)), QByteArray("through the pipe"));
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        QCOMPARE(QDir(m_dir.path())
                     .entryList({"saved-pipe*", ".inkbrook*"}, QDir::System | QDir::Hidden),
                 QStringList{"saved-pipe"});
    }

    // Saving onto a device node writes into the device (here one that, like /dev/null, takes
    // everything) and leaves the node.
    void saveWritesIntoADevice()
    {
        if (geteuid() != 0)
            QSKIP("making a device node needs root");
        const QString node = m_dir.filePath("null-device");
        const QByteArray nodeName = QFile::encodeName(node);
        QCOMPARE(::mknod(nodeName.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        TRichEdit edit;
        edit.PlainText = true;
        edit.setPlainText(QStringLiteral("into the device"));
        edit.Lines.SaveToFile(node);
        struct stat status;
        QCOMPARE(::stat(nodeName.constData(), &status), 0);
        QVERIFY(S_ISCHR(status.st_mode));
        QCOMPARE(status.st_rdev, makedev(1, 3));
    }

    // Saved by root, a file of another user stays theirs, with its permissions.
    void saveKeepsTheOwnerAndGroup()
    {
        if (geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        const QString path = m_dir.filePath("someone-elses.txt");
        const QByteArray name = QFile::encodeName(path);
        writeAll(path, "old");
        QCOMPARE(::chown(name.constData(), 4321, 4322), 0);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        TRichEdit edit;
        edit.PlainText = true;
        edit.setPlainText(QStringLiteral("new"));
        edit.Lines.SaveToFile(path);
        QCOMPARE(readAll(path), QByteArray("new"));
        struct stat status;
        QCOMPARE(::stat(name.constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(4321));
        QCOMPARE(status.st_gid, gid_t(4322));
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
    }

    // Names as long as the file system allows save, new or over an earlier file.
    void longNamesSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("249 bytes") << QString(245, QLatin1Char('n')) + ".txt";
        QTest::newRow("255 bytes, the limit") << QString(251, QLatin1Char('n')) + ".txt";
        QTest::newRow("255 bytes of two-byte characters") << QString(127, QChar(0xE9)) + "x";
    }
    void longNamesSave()
    {
        QFETCH(QString, name);
        QVERIFY(QFile::encodeName(name).size() >= 249);
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        TRichEdit edit;
        edit.PlainText = true;
        for (const QString &text : {QStringLiteral("first"), QStringLiteral("second")}) {
            edit.setPlainText(text);
            edit.Lines.SaveToFile(path);
            QCOMPARE(readAll(path), text.toUtf8());
        }
    }

    // A save through a link replaces the file the links end in, wherever they point.
    void saveThroughLinksWritesWhereTheyEnd_data()
    {
        QTest::addColumn<QString>("firstTarget");  // what link.txt points to
        QTest::addColumn<QString>("secondTarget"); // what that points to, if it is a link too
        QTest::addColumn<QString>("saved");        // the file that gets the text
        QTest::newRow("relative chain") << "sub/hop.txt"
                                        << "../end.txt"
                                        << "end.txt";
        QTest::newRow("to a missing file") << "sub/new.txt" << QString() << "sub/new.txt";
    }
    void saveThroughLinksWritesWhereTheyEnd()
    {
        QFETCH(QString, firstTarget);
        QFETCH(QString, secondTarget);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(QFile::link(firstTarget, dir.filePath("link.txt")));
        if (!secondTarget.isEmpty())
            QVERIFY(QFile::link(secondTarget, dir.filePath(firstTarget)));
        TRichEdit edit;
        edit.PlainText = true;
        edit.setPlainText(QStringLiteral("new"));
        edit.Lines.SaveToFile(dir.filePath("link.txt"));
        QCOMPARE(readAll(dir.filePath(saved)), QByteArray("new"));
        QVERIFY(QFileInfo(dir.filePath("link.txt")).isSymLink());
        if (!secondTarget.isEmpty())
            QVERIFY(QFileInfo(dir.filePath(firstTarget)).isSymLink());
    }

    // A name that is not UTF-8 opens its file and saves back to it, and no other file
    // appears; its error messages show the bytes that are not UTF-8 as U+FFFD.
    void namesOfAnyBytesOpenAndSaveTheirFile_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.txt") << QStringLiteral("caf\uFFFD.txt");
        QTest::newRow("encoded surrogate")
            << QByteArray("a\xed\xb2\x80.txt") << QStringLiteral("a\uFFFD\uFFFD\uFFFD.txt");
        QTest::newRow("cut short, then UTF-8")
            << QByteArray("\xe2\x82-\xe2\x82\xac") << QStringLiteral("\uFFFD\uFFFD-\u20AC");
    }
    void namesOfAnyBytesOpenAndSaveTheirFile()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QByteArray bytePath = QFile::encodeName(dir.path()) + '/' + name;
        const QString path = LocalPath::fromBytes(bytePath);
        TRichEdit edit;
        edit.PlainText = true;
        QCOMPARE(errorOf([&] { edit.Lines.LoadFromFile(path); }),
                 QStringLiteral("Cannot open file %1/%2").arg(dir.path(), shown));

        const int descriptor = ::open(bytePath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(descriptor >= 0);
        // QTemporaryDir cannot name the file to remove it.
        const auto removeFile = qScopeGuard([&] { ::unlink(bytePath.constData()); });
        QCOMPARE(::write(descriptor, "old", 3), ssize_t(3));
        ::close(descriptor);
        edit.Lines.LoadFromFile(path);
        QCOMPARE(edit.toPlainText(), QStringLiteral("old"));
        edit.setPlainText(QStringLiteral("new"));
        edit.Lines.SaveToFile(path);

        char saved[8] = {};
        const int reader = ::open(bytePath.constData(), O_RDONLY);
        QVERIFY(reader >= 0);
        QCOMPARE(::read(reader, saved, sizeof saved), ssize_t(3));
        ::close(reader);
        QCOMPARE(QByteArray(saved), QByteArray("new"));
        QCOMPARE(namesIn(QFile::encodeName(dir.path())), QList<QByteArray>{name});
    }
};

QTEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
