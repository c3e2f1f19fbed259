// Reading on two threads builds exactly the document that reading on one builds.
#include "corpus.h"
#include "documentbuilder.h"
#include "interpreter.h"
#include "pipeline.h"
#include "rtf.h"
#include "sampledoc.h"
#include "sink.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTextDocument>
#include <stdexcept>

// Runs each RTF sample through the interpreter twice, once calling a DocumentBuilder directly and
// once through interpretInParallel(), and compares the two documents by block count, raw text,
// written RTF and HTML. The samples are a generated document, an empty one and the files of the
// corpus directory. A second test hands interpretInParallel() a sink that throws midway, and
// checks that the exception reaches the caller and that the sink is not called again.
class TestRtfPipeline : public QObject
{
    Q_OBJECT
private slots:
    void sameDocumentAsOneThread_data();
    void sameDocumentAsOneThread();
    void failureOnTheBuildingSideEndsBoth();
};

namespace {


// Far more than one batch of everything the reader makes: coloured and bold runs, code page
// and Unicode characters, alignment, pictures shown and kept, and tables.
QByteArray largeDocument()
{
    // Font 1 has the Cyrillic charset, so \'c0\'c1 below decodes by another code page than \'e9 in
    // font 0.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Times;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;}\\fs20 ";
    // Multiples of 7 are centred. Pictures come at 0, 500 and so on to 5500, twelve pairs; tables
    // at 0, 900 and so on to 5400, seven in all.
    for (int i = 0; i < 6000; ++i) {
        const QByteArray n = QByteArray::number(i);
        rtf += (i % 7 ? "\\pard " : "\\pard\\qc ") + QByteArray("\\cf1 [") + n +
               "]\\cf0  \\b <nick" + n + ">\\b0  caf\\'e9 \\u8364? {\\f1\\'c0\\'c1} said " + n +
               "\\par ";
        if (i % 500 == 0)
            rtf += "{\\pict\\pngblip\\picw3\\pich2 " + pngHex(QSize(3, 2)) + "}{\\pict\\wmetafile8 0102}\\par ";
        if (i % 900 == 0)
            rtf += "\\trowd\\cellx1000\\cellx2000 a" + n + "\\cell b\\cell\\row\\pard ";
    }
    return rtf + "}";
}

void readOnOneThread(const QByteArray &rtf, QTextDocument *doc)
{
    doc->clear();
    Rtf::DocumentBuilder builder(doc);
    Rtf::Interpreter(rtf, doc->defaultFont().family(), builder).run();
}

void readOnTwoThreads(const QByteArray &rtf, QTextDocument *doc)
{
    doc->clear();
    Rtf::DocumentBuilder builder(doc);
    Rtf::interpretInParallel(rtf, doc->defaultFont().family(), builder);
}

} // namespace

void TestRtfPipeline::sameDocumentAsOneThread_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("large document") << largeDocument();
    QTest::newRow("empty") << QByteArray("{\\rtf1}");
    const QDir corpus(corpusDir());
    for (const QString &name : corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files)) {
        // A failed QVERIFY returns from this function, so the files after it would add no rows.
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

void TestRtfPipeline::sameDocumentAsOneThread()
{
    QFETCH(QByteArray, rtf);
    QTextDocument one;
    QTextDocument two;
    readOnOneThread(rtf, &one);
    readOnTwoThreads(rtf, &two);
    QCOMPARE(two.blockCount(), one.blockCount());
    // toRawText() keeps no-break spaces and separators that toPlainText() replaces, so a
    // difference in them shows too.
    QCOMPARE(two.toRawText(), one.toRawText());
    QCOMPARE(Rtf::write(two), Rtf::write(one));
    QCOMPARE(two.toHtml(), one.toHtml());
}

void TestRtfPipeline::failureOnTheBuildingSideEndsBoth()
{
    struct FailingSink : Rtf::Sink {
        int calls = 0;
        void setInTable(bool) override { count(); }
        void text(const QString &, const QTextCharFormat &) override { count(); }
        void image(const QTextImageFormat &, const QImage &) override { count(); }
        void endParagraph(const QTextBlockFormat &) override { count(); }
        void endCell(const QTextBlockFormat &) override { count(); }
        void endRow() override { count(); }
        void finish(const QTextBlockFormat &) override { count(); }
        void count()
        {
            // The throw comes once, at call 5000. A later call would raise the count to 5001
            // without throwing, and the comparison at the end of the test would show it.
            if (++calls == 5000)
                throw std::runtime_error("full");
        }
    } sink;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             Rtf::interpretInParallel(largeDocument(), QStringLiteral("Arial"), sink));
    QCOMPARE(sink.calls, 5000);
}

QTEST_MAIN(TestRtfPipeline)
#include "tst_rtfpipeline.moc"
