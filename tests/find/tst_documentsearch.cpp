// The document control's search, checked against a plain search of the document's text
// while the document is edited in every way the editor edits it.
#include "richedit.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

// The random test checks that search results keep up with edits, and the data-driven one checks
// text that arrives as bytes. In both, the reference is the document's own raw text, so no test
// lists expected matches by hand except positionsAreCursorPositions.
class DocumentSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void followsEveryEdit();
    void positionsAreCursorPositions();
    void loadedTextIsSearchedLikeTheDocument_data();
    void loadedTextIsSearchedLikeTheDocument();

private:
    void edit(TRichEdit &control, QRandomGenerator &random);
    void compareWithPlainSearch(const TRichEdit &control, const QString &text);
};

namespace
{

// The pieces hold whole matches in mixed case, halves that only become a match beside other text,
// and paragraph ends that split one. The last literal is written in two parts because a \x escape
// takes in every hexadecimal digit after it, and "b" is one.
const QStringList pieces = {"ab",
                            "AB",
                            "b",
                            "Ab\nc",
                            "\n",
                            "xaB",
                            "\xc3\x84"
                            "b"};

// The reference result. toRawText keeps one character for each cursor position, with U+2029 at a
// paragraph end, so an index into it is a cursor position. Empty text is answered first because
// indexOf would report an empty string as found at start, while the control must report -1.
int plainSearch(const QTextDocument *document, const QString &text, int start)
{
    if (text.isEmpty())
        return -1;
    return int(document->toRawText().indexOf(text, start, Qt::CaseInsensitive));
}

} // namespace

// The QCOMPARE below returns from this helper alone, so a caller that must stop at a failure has
// to ask QTest::currentTestFailed itself.
void DocumentSearchTest::compareWithPlainSearch(const TRichEdit &control, const QString &text)
{
    // characterCount includes the closing paragraph end, which toRawText leaves out, so this bound
    // is one past the end of the raw text. Steps of three keep the many rounds quick and still
    // start before, inside and after matches.
    const int length = control.document()->characterCount();
    for (int start = 0; start <= length; start += 3)
        QCOMPARE(control.FindText(text, start), plainSearch(control.document(), text, start));
}

// One random edit: typing, deleting, formatting, pasting paragraphs, undo, redo or a reload.
void DocumentSearchTest::edit(TRichEdit &control, QRandomGenerator &random)
{
    QTextDocument *document = control.document();
    QTextCursor cursor(document);
    // The closing paragraph end has no cursor position behind it, so the last valid position is
    // one less than the count.
    const int length = document->characterCount() - 1;
    const int from = random.bounded(length + 1);
    // bounded leaves out its upper limit, hence the + 1. With length 5 and from 3 it yields 0 to
    // 2, so to lies between 3 and 5, and an empty selection is possible.
    const int to = from + random.bounded(length - from + 1);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    const QString piece = QString::fromUtf8(pieces.at(random.bounded(int(pieces.size()))).toUtf8());
    switch (random.bounded(7)) {
    case 0:
        // Inserting replaces the selected text, so this case also deletes, and a "\n" in the piece
        // starts a new paragraph.
        cursor.insertText(piece);
        break;
    case 1:
        cursor.removeSelectedText();
        break;
    case 2: {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // Changes formats but no characters, so every match must stay where it was, even when part
        // of it turns bold.
        cursor.mergeCharFormat(bold);
        break;
    }
    case 3:
        // Brings in two paragraphs at once, and the second has a format change between "c" and
        // "AB".
        cursor.insertFragment(QTextDocumentFragment::fromHtml("<p>ab</p><p><b>c</b>AB</p>"));
        break;
    case 4:
        document->undo();
        break;
    case 5:
        document->redo();
        break;
    case 6:
        // A reload comes up in about one of 70 edits, a tenth of this case, so that the document
        // mostly has time to grow a history of edits between reloads.
        if (random.bounded(10) == 0)
            control.setPlainText(QStringLiteral("aB\nab"));
        else
            cursor.insertBlock();
        break;
    }
}

void DocumentSearchTest::followsEveryEdit()
{
    TRichEdit control;
    control.setPlainText(QStringLiteral("start AB ab\nsecond line"));
    // The fixed seed repeats the same edits on each run, so the round named in a failure can be
    // reached again.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 300; ++round) {
        edit(control, random);
        compareWithPlainSearch(control, QStringLiteral("ab"));
        // No piece contains this text. It can match only where edits have put pieces side by side.
        compareWithPlainSearch(control, QStringLiteral("bAbA"));
        // The lower-case ä is looked for while the pieces insert the upper-case Ä, so case must be
        // ignored beyond ASCII too.
        compareWithPlainSearch(control, QString::fromUtf8("\xc3\xa4"
                                                          "B"));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after edit %1: %2")
                                 .arg(round)
                                 .arg(control.document()->toRawText())));
    }
}

void DocumentSearchTest::positionsAreCursorPositions()
{
    // Paragraph ends and characters beyond the basic plane take positions as the cursor
    // counts them.
    TRichEdit control;
    // Each Deseret letter takes two UTF-16 units. The positions are therefore 0 and 1 for the
    // first letter, 2 for "x", 3 and 4 for the paragraph ends, 5 and 6 for "zz", and 7 and 8 for
    // the last letter.
    control.setPlainText(QString::fromUtf8("\xf0\x90\x90\x80x\n\nzz\xf0\x90\x90\x80"));
    const QString deseret = QString::fromUtf8("\xf0\x90\x90\xa8"); // the small letter
    QCOMPARE(control.FindText(QStringLiteral("Z"), 0), 5);
    QCOMPARE(control.FindText(deseret, 0), 0);
    // Position 1 is the second half of the first letter, so the next whole match is the one at 7.
    QCOMPARE(control.FindText(deseret, 1), 7);
    // The second argument is a length: four units from 5 reach position 9, the end of the text.
    control.setSelection(5, 4);
    QCOMPARE(control.textCursor().selectedText(), QString::fromUtf8("zz\xf0\x90\x90\x80"));
    QCOMPARE(control.FindText(QStringLiteral("x"), 100), -1);
    QCOMPARE(control.FindText(QString(), 0), -1);
}

void DocumentSearchTest::loadedTextIsSearchedLikeTheDocument_data()
{
    QTest::addColumn<QByteArray>("file");
    // Carriage return with line feed, either of them alone, and an empty line, all in one file.
    QTest::newRow("mixed line ends") << QByteArray("ab\r\nAB\rxab\n\nab");
    QTest::newRow("ends with a line end") << QByteArray("aB\nab\r\n");
    // These bytes are U+2029, U+FDD0 and U+FDD1 in UTF-8. QTextDocument uses the last two as its
    // own frame marks, so the loaded text and the document's text could easily come to differ
    // here.
    QTest::newRow("characters that end a paragraph") << QByteArray("ab\xe2\x80\xa9"
                                                                   "AB\xef\xb7\x90"
                                                                   "ab\nab\xef\xb7\x91"
                                                                   "b");
    QTest::newRow("line separator") << QByteArray("ab\xe2\x80\xa8"
                                                  "ab\nab");
    QTest::newRow("beyond the basic plane") << QByteArray("\xf0\x90\x90\x80"
                                                          "ab\n\xf0\x90\x90\xa8"
                                                          "AB");
    // c4 followed by "b" is not valid UTF-8. In Windows-1252 c4 is Ä and e4 is ä, which gives the
    // last needle something to match in either case.
    QTest::newRow("Windows-1252") << QByteArray("\xc4"
                                                "b\r\nab\xe4"
                                                "B");
    QTest::newRow("no line end") << QByteArray("xAb");
}

void DocumentSearchTest::loadedTextIsSearchedLikeTheDocument()
{
    // A load hands its text to the search, which must find what a search of the document's
    // own text finds: paragraph ends included, before and after an edit.
    QFETCH(QByteArray, file);
    TRichEdit control;
    control.PlainText = true;
    control.setContentBytes(file);
    const QString paragraphEnd(QChar::ParagraphSeparator);
    // Raw text has U+2029 at a paragraph end, so the needles built with paragraphEnd can match
    // across one. The "\n" needle shows that a line feed is not taken for a paragraph end unless
    // the raw text really holds one.
    const QStringList needles = {QStringLiteral("ab"),
                                 QStringLiteral("b") + paragraphEnd,
                                 paragraphEnd + QStringLiteral("a"),
                                 QStringLiteral("\n"),
                                 QString::fromUtf8("\xf0\x90\x90\xa8"
                                                   "a"),
                                 QString::fromUtf8("\xf0\x90\x90\xa8"
                                                   "aB"),
                                 QStringLiteral("ab") + paragraphEnd + QStringLiteral("aB"),
                                 QString::fromUtf8("\xc3\xa4"
                                                   "b")};
    // The first round searches the text as loaded. The insertion then adds a match and a paragraph
    // end near the start, which shifts later positions, and the second round searches the edited
    // document.
    for (int round = 0; round < 2; ++round) {
        for (const QString &needle : needles)
            compareWithPlainSearch(control, needle);
        QTextCursor cursor(control.document());
        cursor.setPosition(1);
        cursor.insertText(QStringLiteral("AB\nb"));
    }
}

QTEST_MAIN(DocumentSearchTest)
#include "tst_documentsearch.moc"
