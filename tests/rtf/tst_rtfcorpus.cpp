// Reads real RTF files from many producers and compares the text with what LibreOffice
// extracts from them.
#include "corpus.h"
#include "rtf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

namespace {

// Files where our text differs from LibreOffice's on purpose or by a known gap.
const QHash<QString, QString> knownDifferences = {
};

QString folded(QString text)
{
    text.remove(QChar(0xfeff));
    // Pictures are objects in our document and absent from LibreOffice's text.
    text.remove(QChar::ObjectReplacementCharacter);
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.replace(space, QStringLiteral(" ")).trimmed();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRtfCorpus : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

void TestRtfCorpus::text_data()
{
    QTest::addColumn<QString>("name");
    const QDir dir(corpusDir());
    const QStringList files = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        QSKIP("The RTF corpus is not there");
    for (const QString &file : files) {
        const QString name = file.chopped(4);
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
    const QString expected = QString::fromUtf8(
        readFile(dir.filePath(QStringLiteral("expected/%1.txt").arg(name))));
    if (knownDifferences.contains(name))
        QEXPECT_FAIL("", qPrintable(knownDifferences.value(name)), Continue);
    QCOMPARE(folded(doc.toPlainText()), folded(expected));
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
