// Loading and saving documents through the document control, and what a failure leaves.
#include "error.h"
#include "filecontent.h"
#include "fileio.h"
#include "richedit.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a comparison tells
// the two apart only when some content is expected.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the file or empties an existing one, and closes it on return, so the bytes are there for
// the next reader. A failed check in here marks the test as failed but leaves only this helper;
// the calling test goes on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Turns a thrown Error into its message so that it can be compared. An empty string means that no
// Error was thrown; exceptions of other types pass through.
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
        // Without root the mount command is not started at all. A mount that fails also leaves the
        // flag false, so a test that needs the small file system has to ask mounted() first.
        m_mounted = geteuid() == 0 &&
                    QProcess::execute("mount", {"-t", "tmpfs", "-o", options, "tmpfs", folder}) == 0;
    }
    ~ScratchMount()
    {
        // The lazy option detaches the folder even if something in it is still open. The mount
        // must be gone before the temporary folder around it is removed, which holds because it is
        // a local of the test while the folder belongs to the test object.
        if (m_mounted)
            QProcess::execute("umount", {"-l", m_folder});
    }
    bool mounted() const { return m_mounted; }
    // Changes the existing mount in place, so the files written to it before stay readable.
    bool remountReadOnly()
    {
        return QProcess::execute("mount", {"-o", "remount,ro", m_folder}) == 0;
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

// All tests share one temporary folder, removed with the test object. Files stay in it from test
// to test, so a new test needs file names of its own, above all where a file is meant to be
// missing.
class TestDocumentFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void loadErrorsNameTheFileAndKeepTheDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("no-such-file.txt");
        // Joined to the temporary folder, this names the folder itself, which exists but cannot be
        // read as a file.
        QTest::newRow("folder") << QStringLiteral(".");
    }
    void loadErrorsNameTheFileAndKeepTheDocument()
    {
        QFETCH(QString, name);
        const QString path = m_dir.filePath(name);
        TRichEdit edit;
        // The text is set before the load so that a load which cleared the document before it had
        // opened the file would show.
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
        // The single byte E9 is not valid UTF-8 in this place, so this row takes another way
        // through the choice of encoding than the one above.
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9\r\n");
        QTest::newRow("RTF") << QByteArray("{\\rtf1 text\\par}");
        QTest::newRow("empty") << QByteArray();
    }
    void readAheadGivesWhatAReadGives()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath("ahead.txt");
        writeAll(path, bytes);
        FileContents::readAhead(path);
        const FileContent ahead = FileContents::read(path);
        // The expected result is worked out from the bytes in memory, without the file or the
        // thread.
        const FileContent now = FileContent::of(bytes);
        QCOMPARE(ahead.bytes, now.bytes);
        // The plain text is optional, so both sides must agree on having one before either is
        // looked into. A failed comparison ends the test here, ahead of the access below.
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
        FileContents::readAhead(first);
        QCOMPARE(FileContents::read(second).plainText->text, QStringLiteral("second"));
        // The file changes after it was read ahead. Getting "first" below would mean that the
        // earlier bytes were still kept after the read of the other file.
        writeAll(first, "changed");
        QCOMPARE(FileContents::read(first).plainText->text, QStringLiteral("changed"));
    }

    // The read of the file gets what was read ahead, also when the file was named differently.
    // A named pipe gives its bytes only once, so a second read would wait for ever.
    void readAheadIsWhatTheReadOfItsFileGets()
    {
        const QString pipe = m_dir.filePath("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // The extra "/." makes the path differ as text while it names the same pipe, so comparing
        // the two strings is not enough to match them. The call must also return without waiting:
        // opening a pipe to read blocks until a writer comes, and the writer is the next line.
        FileContents::readAhead(m_dir.path() + "/./pipe");
        writeAll(pipe, "through the pipe"); // opens once the read ahead has opened the pipe
        QCOMPARE(FileContents::read(pipe).plainText->text, QStringLiteral("through the pipe"));
    }

    // A file that cannot be read ahead gives its error to the read that asks for it.
    void readAheadErrorsComeWithTheRead()
    {
        const QString path = m_dir.filePath("missing.txt");
        FileContents::readAhead(path);
        QCOMPARE(errorOf([&] { FileContents::read(path); }), QStringLiteral("Cannot open file ") + path);
        // The first read has used up the stored error, so the file created now is read afresh
        // instead of failing once more.
        writeAll(path, "there now");
        QCOMPARE(FileContents::read(path).plainText->text, QStringLiteral("there now"));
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
        // A Qt text document has at least one block even when it is empty, but Lines must count
        // none.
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
        // The folder must still be there, not replaced by a file of its name.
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
        // A save that put a new file in the place of the given path would turn the link into an
        // ordinary file and leave the target old.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
    }

    // A file of several megabytes goes out in pieces; together they are the whole file.
    void largeFilesSaveWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typedAtTheEnd");
        QTest::addColumn<QByteArray>("saved");
        // Each repeat is 19 bytes, so this makes 3.8 million. One line ends in CR LF and the next
        // in LF alone, and each has to come back with its own ending.
        const QByteArray mixed = QByteArray("caf\xc3\xa9 line\r\nsecond\n").repeated(200000);
        QTest::newRow("unedited UTF-8, mixed line ends") << mixed << QString() << mixed;
        // The literal is split after the DF byte because the "e" is a hex digit too and would be
        // taken into the escape.
        const QByteArray latin = QByteArray("Gr\xfc\xdf" "e\r\n").repeated(300000);
        // One character at the end makes the whole file UTF-8, so even the first FC becomes C3 BC.
        // The encoding cannot be settled from the first piece alone.
        QTest::newRow("Windows-1252 that gains a character it lacks, at its very end")
            << latin << QStringLiteral("\u65e5")
            << QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\n").repeated(300000) + "\xe6\x97\xa5";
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
        // The size is compared first because it shows how much is missing or extra; the check of
        // the bytes says only that they differ.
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
        // The flag is added as 1 or 0, giving names such as "full1" and "full0", so rows with the
        // same failure do not share a folder.
        const QString folder = m_dir.filePath(how + QString::number(plainText));
        QVERIFY(QDir().mkpath(folder));
        // Mounted before the file is written, so that the file lies inside it. The 64 KB are far
        // less than the three million characters saved below. Leaving the test by a failed check
        // or a skip unmounts it as well.
        ScratchMount mount(folder, QStringLiteral("size=64k"));
        const QString path = folder + QStringLiteral("/notes.txt");
        writeAll(path, "the earlier content\r\n");

        TRichEdit edit;
        edit.PlainText = plainText;
        edit.setPlainText(QString(3000000, QLatin1Char('x'))); // written in several pieces
        QString expected = QStringLiteral("Failed to Save Stream");
        QString error;
        // Root is not held back by folder permissions and needs the read-only mount. Other users
        // cannot mount, so for them the write permission is taken from the folder.
        if (how == QLatin1String("readonly")) {
            if (mount.mounted())
                QVERIFY(mount.remountReadOnly());
            else if (geteuid() != 0)
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            else
                QSKIP("no way to make a read-only folder here");
            // This case fails when the file is to be created, before any writing, hence the other
            // message.
            expected = QStringLiteral("Cannot create file ") + path;
            error = errorOf([&] { edit.Lines.SaveToFile(path); });
            // Gives the folder its write permission back so that the temporary folder can be
            // removed at the end.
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
            // Only the soft limit is lowered, since a process without root may raise that again up
            // to the hard limit. The 4096 bytes are passed early in the save.
            small.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &small);
            error = errorOf([&] { edit.Lines.SaveToFile(path); });
            // Put back before the comparisons, because a failed one returns at once and the later
            // tests would then run under the small limit.
            setrlimit(RLIMIT_FSIZE, &old);
        }
        QCOMPARE(error, expected);
        QCOMPARE(readAll(path), QByteArray("the earlier content\r\n"));
        // The old file must be alone in the folder: a partly written file left beside it would
        // show, also under a hidden name.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"notes.txt"});
    }
};

QTEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
