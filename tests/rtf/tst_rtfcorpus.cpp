// Reads real RTF files from many producers and compares the text with what LibreOffice
// extracts from them.
#include "corpus.h"
#include "describe.h"
#include "rtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

namespace
{

// Files where our text differs from LibreOffice's on purpose or by a known gap.
const QHash<QString, QString> knownDifferences = {
    {"libreoffice-malformed-extra-brace-midfile",
     "We keep the text after a stray closing brace; LibreOffice drops it"},
    {"phprtflite-footnotes-endnotes-table",
     "LibreOffice's text numbers the footnotes after the second section 0; we count on (3, "
     "4)"},
    {"textedit-unpaired-surrogates",
     "Unpaired surrogates become U+FFFD here and '?' in LibreOffice, which also eats a space"},
    {"word97-roman-lists-symbol-field",
     "A SYMBOL field with an empty result: LibreOffice gives the glyph number as the letter J, "
     "we give the Wingdings glyph's character (U+263A)"},
    {"txtextcontrol14-upr-unicode",
     "LibreOffice shows both halves of \\upr; the ANSI half only stands in for the \\ud part"},
    {"phprtflite-pn-lists-without-pntext",
     "PHPRtfLite's bullet levels (\\pnlvlblt) carry the text \"a.\", \"c.1.\" as their bullet; "
     "LibreOffice's text export writes its own bullet instead"},
    {"word2010-outline-list",
     "LibreOffice numbers the last level-2 item \"5.\" where the list table and Word's own "
     "label (\\listtext) say \"b.\""},
    {"pandoc-cells-beyond-cellx",
     "Rows of four cells with one \\cellx: LibreOffice drops the text of the cells past the "
     "first; we keep it"},
    {"word2003-mathtype-equation-numbers",
     "MACROBUTTON fields with SEQ fields in their text: we show \"(0.1)\" as Word does; "
     "LibreOffice shows the SEQ fields' results and switches, \"01\\* MERGEFORMAT (.)\""},
    {"reporter-unicode-before-line",
     "\\u175\\line with \\uc1 and no replacement character: LibreOffice takes the letter after the "
     "line break for the replacement and drops it (\"reatment\"); we keep it"},
    {"rtfparserkit-font-utf8-codepage",
     "A font whose code page is UTF-8 (\\cpg65001): we read its bytes as UTF-8 (\"中國\"); "
     "LibreOffice reads them as Windows-1252"},
    {"word2003-custom-footnote-marks",
     "Footnotes with marks of their own (no \\chftn): LibreOffice writes the mark twice "
     "(\"((שלום)\"), we write it once, as Word shows it"},
    {"word2007-numbering-styles",
     "LibreOffice numbers a lower-Roman item of the third list \"2.\" where the list table and "
     "Word's own label (\\listtext) say \"iii\", and item 1000 of a lettered list with 39 l's "
     "where Word's label has 9"},
    {"wptools-delphi-hyperlinks-styles",
     "\\'94 in a \\fcharset1 font: we decode it through \\ansicpg (a quote); LibreOffice gives "
     "U+FFFD"},
};

// LibreOffice's text export writes its own bullet for each list level (U+2022, U+25E6,
// U+25AA) whatever bullet the file chose, where the document shows the file's. A paragraph
// that begins with a single bullet-like mark (a symbol, a mathematical one such as U+2295, a
// dash, a star or Word's "o") before white space is a bulleted one, on either side. A symbol font's
// glyph left in the private use area is no bullet: no font here draws it.
QString foldedBullets(const QString &text)
{
    static const QRegularExpression bullet(
        QStringLiteral("^\\h*(?:[\\p{So}\\p{Sm}\\x{2022}\\x{2023}\\x{2043}\\x{2219}\\x{00b7}"
                       "\\x{2013}\\x{2014}\\-*\\x{00a7}]|o)\\h+"),
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption);
    return QString(text).replace(bullet, QStringLiteral("\u2022 "));
}

QString folded(QString text)
{
    text.remove(QChar(0xfeff));
    text = foldedBullets(text);
    // Pictures are objects in our document and absent from LibreOffice's text.
    text.remove(QChar::ObjectReplacementCharacter);
    static const QRegularExpression space(QStringLiteral("\\s+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return text.replace(space, QStringLiteral(" ")).trimmed();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The corpus files' paths without ".rtf".
QStringList corpusNames()
{
    QStringList names;
    for (const QString &file : corpusFiles())
        names << file.chopped(4);
    return names;
}

QString expectedPath(const QString &name)
{
    const QFileInfo info(name);
    return info.dir().filePath(QStringLiteral("expected/%1.txt").arg(info.fileName()));
}

} // namespace

class TestRtfCorpus : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void roundTrip_data();
    void roundTrip();
};

void TestRtfCorpus::text_data()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = corpusNames();
    if (paths.isEmpty())
        QSKIP("The RTF corpus is not there");
    for (const QString &path : paths) {
        if (QFile::exists(expectedPath(path)))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
}

void TestRtfCorpus::text()
{
    QFETCH(QString, path);
    QTextDocument doc;
    QVERIFY(Rtf::read(readFile(path + QStringLiteral(".rtf")), &doc));
    const QString expected = QString::fromUtf8(readFile(expectedPath(path)));
    const QString name = QFileInfo(path).fileName();
    if (knownDifferences.contains(name))
        QEXPECT_FAIL("", qPrintable(knownDifferences.value(name)), Continue);
    QCOMPARE(folded(doc.toPlainText()), folded(expected));
}

void TestRtfCorpus::roundTrip_data()
{
    QTest::addColumn<QString>("path");
    const QStringList paths = corpusNames();
    if (paths.isEmpty())
        QSKIP("The RTF corpus is not there");
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

// What we write of a real document reads back as the same document, and writing that again
// gives the same bytes.
void TestRtfCorpus::roundTrip()
{
    QFETCH(QString, path);
    QTextDocument doc;
    QVERIFY(Rtf::read(readFile(path + QStringLiteral(".rtf")), &doc));
    const QByteArray written = Rtf::write(doc);
    QTextDocument back;
    QVERIFY(Rtf::read(written, &back));
    QCOMPARE(blockTexts(back), blockTexts(doc));
    QCOMPARE(describeRuns(back), describeRuns(doc));
    QCOMPARE(describeBlocks(back), describeBlocks(doc));
    QCOMPARE(Rtf::write(back), written);
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
