// Reads real RTF files from many producers and compares the text with what LibreOffice
// extracts from them.
#include "corpus.h"
#include "describe.h"
#include "rtf.h"

#include <QDir>
#include <QFile>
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
     "LibreOffice numbers endnotes apart (i, ii); we number every note mark in one series"},
    {"textedit-unpaired-surrogates",
     "Unpaired surrogates become U+FFFD here and '?' in LibreOffice, which also eats a space"},
    {"wptools-delphi-hyperlinks-styles",
     "\\'94 in a \\fcharset1 font: we decode it through \\ansicpg (a quote); LibreOffice gives "
     "U+FFFD"},
};

// LibreOffice's text export writes its own bullet for each list level (U+2022, U+25E6,
// U+25AA) whatever bullet the file chose, where the document shows the file's. A paragraph
// that begins with a single mark that is no letter or digit (or Word's "o" bullet) before
// white space is a bulleted one, on either side.
QString foldedBullets(const QString &text)
{
    static const QRegularExpression bullet(
        QStringLiteral("^[ \\t]*(?:[^\\p{L}\\p{N}\\s]|o)[ \\t]+"),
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

// The corpus files' names without ".rtf".
QStringList corpusNames()
{
    QStringList names =
        QDir(corpusDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    for (QString &name : names)
        name.chop(4);
    return names;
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
    QTest::addColumn<QString>("name");
    const QStringList names = corpusNames();
    if (names.isEmpty())
        QSKIP("The RTF corpus is not there");
    const QDir dir(corpusDir());
    for (const QString &name : names) {
        if (QFile::exists(dir.filePath(QStringLiteral("expected/%1.txt").arg(name))))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestRtfCorpus::text()
{
    QFETCH(QString, name);
    const QDir dir(corpusDir());
    QTextDocument doc;
    QVERIFY(Rtf::read(readFile(dir.filePath(name + QStringLiteral(".rtf"))), &doc));
    const QString expected =
        QString::fromUtf8(readFile(dir.filePath(QStringLiteral("expected/%1.txt").arg(name))));
    if (knownDifferences.contains(name))
        QEXPECT_FAIL("", qPrintable(knownDifferences.value(name)), Continue);
    QCOMPARE(folded(doc.toPlainText()), folded(expected));
}

void TestRtfCorpus::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = corpusNames();
    if (names.isEmpty())
        QSKIP("The RTF corpus is not there");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// What we write of a real document reads back as the same document, and writing that again
// gives the same bytes.
void TestRtfCorpus::roundTrip()
{
    QFETCH(QString, name);
    QTextDocument doc;
    QVERIFY(Rtf::read(readFile(QDir(corpusDir()).filePath(name + QStringLiteral(".rtf"))), &doc));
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
