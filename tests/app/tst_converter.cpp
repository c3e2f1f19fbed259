// The headless converter: each file read as the editor reads it, failures reported per file.
#include "converter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestConverter : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return file.fileName();
    }
    QByteArray read(const QString &name)
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void textToTextKeepsTheBytes()
    {
        QDir(m_dir.path()).mkdir("out");
        const QString source = write("latin.log", "Gr\xfc\xdf"
                                                  "e\nzwei\n");
        QString errors;
        QTextStream stream(&errors);
        QCOMPARE(Converter::run("txt", m_dir.filePath("out"), {source}, stream), 0);
        QCOMPARE(read("out/latin.txt"), QByteArray("Gr\xfc\xdf"
                                                   "e\nzwei\n"));
        QVERIFY(errors.isEmpty());
    }

    void htmlKeepsTheKindOfUnderline()
    {
        const QString source = write("lines.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 "
                                                  "\\ul plain\\uld dots\\uldash dashes"
                                                  "\\ulwave waves\\ulnone none}");
        QString errors;
        QTextStream stream(&errors);
        QCOMPARE(Converter::run("html", m_dir.path(), {source}, stream), 0);
        const QString html = QString::fromUtf8(read("lines.html"));
        for (const char *style : {"dotted", "dashed", "wavy"}) {
            const QString css =
                QStringLiteral("text-decoration: underline; text-decoration-style:%1;")
                    .arg(QLatin1String(style));
            QVERIFY2(html.contains(css), style);
        }
        QCOMPARE(html.count(QStringLiteral("text-decoration-style")), 3);
        QVERIFY(!html.contains(QStringLiteral("inkbrook-underline")));
        QVERIFY(html.contains(QStringLiteral("font-family:'Arial'")));
    }

    void everyFormatIsWritten()
    {
        const QString source = write("note.txt", "hello <world> & more\r\n");
        QString errors;
        QTextStream stream(&errors);
        QCOMPARE(Converter::run("rtf", m_dir.path(), {source}, stream), 0);
        QCOMPARE(Converter::run("html", m_dir.path(), {source}, stream), 0);
        QVERIFY(read("note.rtf").startsWith("{\\rtf"));
        const QByteArray html = read("note.html");
        QVERIFY(html.contains("hello &lt;world&gt; &amp; more"));
    }

    // A byte that is not valid UTF-8 in a mostly UTF-8 file is shown as a replacement mark,
    // and HTML takes it as that mark.
    void strayBytesBecomeReplacementMarksInHtml()
    {
        const QString source = write("stray.txt", "caf\xc3\xa9 na\xefve caf\xc3\xa9");
        QString errors;
        QTextStream stream(&errors);
        QCOMPARE(Converter::run("html", m_dir.path(), {source}, stream), 0);
        QVERIFY(read("stray.html").contains("caf\xc3\xa9 na\xef\xbf\xbdve"));
    }

    void failuresAreReportedAndTheOthersConverted()
    {
        const QString good = write("good.txt", "fine");
        QString errors;
        QTextStream stream(&errors);
        const QString missing = m_dir.filePath("missing.txt");
        QCOMPARE(Converter::run("txt", m_dir.filePath("no-such-folder"), {good}, stream), 1);
        QVERIFY(errors.contains("Cannot create file"));
        errors.clear();
        QDir(m_dir.path()).mkdir("out2");
        QCOMPARE(Converter::run("txt", m_dir.filePath("out2"), {missing, good}, stream), 1);
        QVERIFY(errors.contains("inkbrook: " + missing + ": Cannot open file " + missing));
        QCOMPARE(read("out2/good.txt"), QByteArray("fine"));
    }
};

QTEST_MAIN(TestConverter)
#include "tst_converter.moc"
