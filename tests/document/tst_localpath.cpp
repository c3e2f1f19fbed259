// File names of any bytes, kept through the program's strings.
#include "localpath.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// Checks that file names survive the way from raw bytes to a QString and back, and that the
// readable form shows a replacement character for bytes that are not UTF-8. The data function
// pairs bytes with the text to show, and the test of the same name converts each row both ways.
// The last test steps into a folder whose name is not valid UTF-8 and resolves a relative name
// there, so the process has to return to its earlier folder afterwards.
class TestLocalPath : public QObject
{
    Q_OBJECT

private slots:
    void namesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("/tmp/notes.txt") << QStringLiteral("/tmp/notes.txt");
        QTest::newRow("UTF-8 of two, three and four bytes")
            << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")
            << QStringLiteral("café € 😀");
        QTest::newRow("U+FFFD itself") << QByteArray("\xef\xbf\xbd") << QStringLiteral("\uFFFD");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.txt") << QStringLiteral("caf\uFFFD.txt");
        // The byte e2 announces three bytes and only two are there. Each of the two is replaced by
        // itself, so three bytes show as three characters.
        QTest::newRow("cut short") << QByteArray("a\xe2\x82") << QStringLiteral("a\uFFFD\uFFFD");
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QStringLiteral("\uFFFD\uFFFD");
        QTest::newRow("encoded surrogate, as the kept bytes look in UTF-16")
            << QByteArray("\xed\xb2\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
        QTest::newRow("beyond U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << QString(4, QChar::ReplacementCharacter);
        QTest::newRow("a kept byte after a pair of surrogates")
            << QByteArray("\xf0\x9f\x98\x80\xff") << QStringLiteral("😀\uFFFD");
        for (int byte = 0x80; byte <= 0xff; ++byte) {
            QTest::addRow("the byte %x alone", byte)
                << QByteArray(1, char(byte)) << QStringLiteral("\uFFFD");
        }
    }
    void namesKeepTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = LocalPath::fromBytes(bytes);
        QCOMPARE(LocalPath::toBytes(name), bytes);
        QCOMPARE(LocalPath::readable(name), shown);
        if (name == shown) // valid UTF-8 reads as Qt reads it
            QCOMPARE(name, QString::fromUtf8(bytes));
    }

    // A relative name is made absolute with the current folder's own bytes.
    void absoluteNamesKeepTheCurrentFoldersBytes()
    {
        // Declared before the guard and so destroyed after it: the inner folder is gone when this
        // one is removed.
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + "/caf\xe9";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        // QTemporaryDir cannot name the folder to remove it.
        const auto removeFolder = qScopeGuard([&] { ::rmdir(folder.constData()); });
        const QString earlier = QDir::currentPath();
        QCOMPARE(::chdir(folder.constData()), 0);
        const QString absolute = LocalPath::absolute(QStringLiteral("notes.txt"));
        // This comes before the comparisons because a failed QCOMPARE returns at once, which would
        // leave later tests in this folder.
        QDir::setCurrent(earlier);
        QCOMPARE(LocalPath::toBytes(absolute), folder + "/notes.txt");
        QCOMPARE(LocalPath::absolute(QStringLiteral("/x/y")), QStringLiteral("/x/y"));
    }
};

QTEST_MAIN(TestLocalPath)
#include "tst_localpath.moc"
