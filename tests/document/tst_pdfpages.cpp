// PDFs written straight from the layout look like the pages Qt's PDF writer paints, and the
// documents that writer is not for are still painted through Qt's.
#include "corpus.h"
#include "pageprinting.h"
#include "pdfpages.h"
#include "pdftools.h"
#include "rtf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace
{

// Makes a PDF of the same document twice, once with PagePrinting::pdf and once by painting into a
// QPdfWriter, and compares the results. Maker functions fill a QTextDocument with one kind of
// content, and the data rows say whether the straight writer is expected to take it. RTF files
// from the corpus go the same way. Both paths meet in compareWithQt, which tells the writer used
// by the producer entry, then saves both files and compares page count, page size, title, text and
// drawn pixels.
QString words(int count)
{
    static const QStringList pool = {QStringLiteral("committee"), QStringLiteral("met"),
                                     QStringLiteral("on"),        QStringLiteral("Tuesday"),
                                     QStringLiteral("figures"),   QStringLiteral("quarter,")};
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << pool[i % pool.size()];
    return out.join(QLatin1Char(' '));
}

// Appends text in a format made by the given function from the default one.
void add(QTextCursor &cursor, const QString &text,
         const std::function<void(QTextCharFormat &)> &change = {})
{
    // The format is built afresh in each call, so bold or a colour set for one piece of text does
    // not carry over into the next.
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Times New Roman")});
    format.setFontPointSize(12);
    // Calling an empty std::function throws, so calls that pass no change have to skip it.
    if (change)
        change(format);
    cursor.insertText(text, format);
}

// Every kind of formatting the writer draws itself, over more than one page.
void formattedText(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    add(cursor, QStringLiteral("Title\n"), [](QTextCharFormat &f) {
        f.setFontFamilies({QStringLiteral("Arial")});
        f.setFontPointSize(20);
        f.setFontWeight(QFont::Bold);
        f.setForeground(QColor(0, 0, 128));
    });
    add(cursor, words(40) + QLatin1Char(' '));
    add(cursor, QStringLiteral("italic "), [](QTextCharFormat &f) { f.setFontItalic(true); });
    add(cursor, QStringLiteral("underlined "),
        [](QTextCharFormat &f) { f.setFontUnderline(true); });
    add(cursor, QStringLiteral("struck "), [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
    add(cursor, QStringLiteral("marked"), [](QTextCharFormat &f) { f.setBackground(Qt::yellow); });
    add(cursor, QStringLiteral(" Greek αβγ, Cyrillic жизнь, tab\there.\n"));
    // Each paragraph is long enough to wrap, which justification needs: the last line of a
    // justified paragraph is not stretched.
    for (const Qt::Alignment alignment : {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify}) {
        QTextBlockFormat paragraph;
        paragraph.setAlignment(alignment);
        paragraph.setLeftMargin(30);
        paragraph.setTextIndent(20);
        cursor.insertBlock(paragraph);
        add(cursor, words(120));
    }
    for (int i = 0; i < 80; ++i) {
        // The default format ends the margin, indent and alignment of the paragraph before, which
        // insertBlock without a format would carry on.
        cursor.insertBlock(QTextBlockFormat());
        add(cursor, QStringLiteral("Line %1 ").arg(i) + words(i % 30));
    }
}

void table(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    add(cursor, QStringLiteral("Before\n"));
    // The insertion moves the cursor into the first cell, so the text added next lands there and
    // not behind the table.
    cursor.insertTable(2, 2);
    add(cursor, QStringLiteral("cell"));
}

void picture(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image format below holds just a name, which is looked up among the document's resources,
    // so both names must be the same.
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("red")), image);
    add(cursor, QStringLiteral("A picture: "));
    QTextImageFormat format;
    format.setName(QStringLiteral("red"));
    cursor.insertImage(format);
}

void list(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    cursor.insertList(QTextListFormat::ListDisc);
    add(cursor, QStringLiteral("item"));
}

void raised(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    add(cursor, QStringLiteral("E = mc"));
    add(cursor, QStringLiteral("2"),
        [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
}

void dotted(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    // A style of its own, apart from the single line that setFontUnderline gives in the formatted
    // text.
    add(cursor, QStringLiteral("dotted"),
        [](QTextCharFormat &f) { f.setUnderlineStyle(QTextCharFormat::DotLine); });
}

void chinese(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    add(cursor, QStringLiteral("中文 text"));
}

// A new QTextDocument already holds one empty block, so there is nothing to add.
void empty(QTextDocument *) {}

using MakeDocument = void (*)(QTextDocument *);

// The part of the page's pixels that differ clearly between the two images.
double differingShare(const QImage &a, const QImage &b)
{
    // Images of unlike size, or null ones, count as wholly different. This also keeps zero out of
    // the division at the end.
    if (a.size() != b.size() || a.isNull())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Grey levels run from 0 to 255. Black on white differs by 255 and counts, while 200
            // against 120 differs by 80 and passes, as the soft edges of letters may. Two colours
            // of the same grey level count as equal.
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96)
                ++differing;
        }
    }
    // The width is made 64 bits wide before the multiplication, so the number of pixels cannot
    // overflow an int.
    return double(differing) / (qint64(a.width()) * a.height());
}

} // namespace

Q_DECLARE_METATYPE(MakeDocument)

class TestPdfPages : public QObject
{
    Q_OBJECT

private slots:
    void looksLikeQtsPages_data();
    void looksLikeQtsPages();
    void corpusFilesLookLikeQtsPages_data();
    void corpusFilesLookLikeQtsPages();
    void longDocumentIsPaintedByQt();

private:
    void compareWithQt(const QTextDocument &doc, bool writtenStraight);
    QString written(const QByteArray &pdf, const QString &name);
    // Shared by all rows: each comparison overwrites the two PDFs of the one before, and the
    // folder goes with the test object.
    QTemporaryDir m_dir;
};

// Saves the bytes and returns the path, for the tools that read a PDF from a file. A failure ends
// the whole run through qFatal, since QVERIFY returns without a value and cannot be used in a
// function that returns one. The file is closed on return, so the caller finds it complete.
QString TestPdfPages::written(const QByteArray &pdf, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestPdfPages::looksLikeQtsPages_data()
{
    QTest::addColumn<MakeDocument>("make");
    QTest::addColumn<bool>("writtenStraight");
    QTest::newRow("formatted text over pages") << MakeDocument(&formattedText) << true;
    QTest::newRow("empty document") << MakeDocument(&empty) << true;
    QTest::newRow("table") << MakeDocument(&table) << false;
    QTest::newRow("picture") << MakeDocument(&picture) << false;
    QTest::newRow("list") << MakeDocument(&list) << false;
    QTest::newRow("raised text") << MakeDocument(&raised) << false;
    QTest::newRow("dotted underline") << MakeDocument(&dotted) << false;
    QTest::newRow("shaped script") << MakeDocument(&chinese) << false;
}

// The writer's PDF has the pages, the text and, drawn, the look of the pages that Qt's PDF
// writer paints of the same document; documents it is not for are left to Qt's writer.
void TestPdfPages::looksLikeQtsPages()
{
    QFETCH(MakeDocument, make);
    QFETCH(bool, writtenStraight);
    QTextDocument doc;
    make(&doc);
    compareWithQt(doc, writtenStraight);
}

void TestPdfPages::corpusFilesLookLikeQtsPages_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &file : corpusFiles())
        QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
}

// Real documents of many producers: those the writer is for come out as Qt would paint them.
void TestPdfPages::corpusFilesLookLikeQtsPages()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QVERIFY(Rtf::read(file.readAll(), &doc));
    // This PDF only shows which writer takes the document; compareWithQt makes its own. Without
    // the skip, a file left to Qt's writer would fail the producer check there.
    if (!PagePrinting::pdf(doc, QString()).contains("/Producer (Inkbrook)"))
        QSKIP("Painted through Qt's PDF writer");
    compareWithQt(doc, true);
}

// The writer holds the glyphs of every paragraph it has drawn: a document longer than the
// glyphs that printing keeps is painted through Qt's writer, which lets them go.
void TestPdfPages::longDocumentIsPaintedByQt()
{
    QTextDocument doc;
    // One paragraph of 300,000 letters, each of which needs a glyph.
    doc.setPlainText(QString(300'000, QLatin1Char('x')));
    const QByteArray pdf = PagePrinting::pdf(doc, QStringLiteral("long"));
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(!pdf.contains("/Producer (Inkbrook)"));
}

// A failed check in here returns from this function and not from the test that called it, so both
// tests call it as their last step.
void TestPdfPages::compareWithQt(const QTextDocument &doc, bool writtenStraight)
{
    // The ë lies outside ASCII, so the encoding of the title is checked as well.
    const QString title = QStringLiteral("Letter to Zoë");
    const QByteArray ours = PagePrinting::pdf(doc, title);
    QCOMPARE(ours.contains("/Producer (Inkbrook)"), writtenStraight);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read, so nothing of the file
        // can still be pending.
        QPdfWriter qt(&buffer);
        qt.setPageLayout(PagePrinting::pdfPageLayout());
        qt.setResolution(PagePrinting::pdfResolution);
        qt.setTitle(title);
        PagePrinting::print(doc, &qt);
    }
    const QString ourFile = written(ours, QStringLiteral("ours.pdf"));
    const QString qtFile = written(buffer.data(), QStringLiteral("qt.pdf"));

    // Qt's file sets the number of pages. Once the counts are equal, each page number in the loop
    // exists in both files.
    const int pages = PdfTools::pageCount(qtFile);
    QCOMPARE(PdfTools::pageCount(ourFile), pages);
    QCOMPARE(PdfTools::info(ourFile, QStringLiteral("Page size")),
             PdfTools::info(qtFile, QStringLiteral("Page size")));
    QCOMPARE(PdfTools::info(ourFile, QStringLiteral("Title")), title);
    QCOMPARE(PdfTools::text(ourFile), PdfTools::text(qtFile));
    for (int page = 1; page <= pages; ++page) {
        const double share =
            differingShare(PdfTools::page(ourFile, page, 60), PdfTools::page(qtFile, page, 60));
        // Fewer than 0.2 % of the pixels may differ: of 10,000 pixels, 19 pass and 20 fail.
        QVERIFY2(
            share < 0.002,
            qPrintable(
                QStringLiteral("page %1: %2 % of the pixels differ").arg(page).arg(share * 100)));
    }
}

QTEST_MAIN(TestPdfPages)
#include "tst_pdfpages.moc"
