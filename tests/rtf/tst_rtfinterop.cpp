// What we write, LibreOffice reads: a document with every kind of formatting goes through
// LibreOffice Writer (RTF in, RTF out) and must come back with the same text and formatting.
#include "describe.h"
#include "rtf.h"
#include "sampledoc.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The properties of the character at each position where a run of the sample begins.
QString describeAt(const QTextDocument &doc, const QString &text)
{
    const int at = doc.toPlainText().indexOf(text);
    if (at < 0)
        return QStringLiteral("<missing>");
    QTextCursor cursor(const_cast<QTextDocument *>(&doc));
    cursor.setPosition(at + 1);
    // No alignment and left alignment look the same in left-to-right text.
    const int align = int(cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    return describe(cursor.charFormat()) + QStringLiteral(" align%1").arg(align ? align : 1);
}

} // namespace

class TestRtfInterop : public QObject
{
    Q_OBJECT

private slots:
    void libreOfficeReadsWhatWeWrite();
};

void TestRtfInterop::libreOfficeReadsWhatWeWrite()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTextDocument doc;
    fillSampleDocument(doc, false);
    const QString input = dir.filePath(QStringLiteral("sample.rtf"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Rtf::write(doc));
    file.close();

    QDir(dir.path()).mkdir(QStringLiteral("out"));
    QProcess lo;
    lo.start(soffice,
             {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("profile"),
              QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("rtf"),
              QStringLiteral("--outdir"), dir.filePath("out"), input});
    // A first start of LibreOffice builds its profile; two minutes is plenty for that.
    if (!lo.waitForFinished(120000)) {
        lo.kill();
        lo.waitForFinished();
        QFAIL("LibreOffice did not finish in time");
    }
    QFile converted(dir.filePath(QStringLiteral("out/sample.rtf")));
    QVERIFY2(converted.open(QIODevice::ReadOnly), lo.readAllStandardError().constData());
    QTextDocument back;
    back.setDefaultFont(doc.defaultFont());
    QVERIFY(Rtf::read(converted.readAll(), &back));

    const QString original = doc.toPlainText();
    QCOMPARE(back.toPlainText().trimmed(), original);
    // Typed text has no font of its own: LibreOffice must see the default font we wrote.
    QCOMPARE(describeAt(back, QStringLiteral("typed")), QStringLiteral("MS Sans Serif 8 align1"));
    const QStringList samples = {"plain",   "bold",  "italic",   "underline", "wave",
                                 "strike",  "red",   "marked",   "up",        "down",
                                 "centred", "right", "justified"};
    for (const QString &sample : samples)
        QCOMPARE(describeAt(back, sample), describeAt(doc, sample));
}

QTEST_MAIN(TestRtfInterop)
#include "tst_rtfinterop.moc"
