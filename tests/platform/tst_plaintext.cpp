// Plain-text documents: what is read is what is written back, byte for byte.
#include "richedit.h"
#include "textfile.h"

#include <QTest>
#include <QTextBlock>

// Bytes go into a TRichEdit with setContentBytes, are sometimes edited through a cursor or a key
// press, and come out of contentBytes for comparison. Two tests call TextFile::decode directly to
// look at the line ends it records. In the document a line end is a plain paragraph break, so the
// original encoding and the kind of each line end have to be remembered beside the text. PlainText
// is set before the content is loaded, since it selects how the bytes are read.
class TestPlainText : public QObject
{
    Q_OBJECT

    static QByteArray allBytes()
    {
        // Three rounds give 768 bytes. At the two joins 0xff is followed by 0x00, a pair that a
        // single round would lack.
        QByteArray bytes;
        for (int round = 0; round < 3; ++round)
            for (int b = 0; b < 256; ++b)
                bytes.append(char(b));
        return bytes;
    }

private slots:
    void unchangedFileIsWrittenBackIdentically_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("utf8 lf") << QByteArray("caf\xc3\xa9\nline\n") << QStringLiteral("café\nline\n");
        QTest::newRow("utf8 bom crlf") << QByteArray("\xef\xbb\xbf" "a\r\nb") << QStringLiteral("a\nb");
        // 0xfc cannot begin a UTF-8 sequence, so the bytes are read as Windows-1252: 0x80 becomes
        // the euro sign and 0x81, which has no character there, becomes U+0081. The literal is
        // split before "e" because the hexadecimal escape would otherwise take that letter in as a
        // digit.
        QTest::newRow("1252 accents cr") << QByteArray("Gr\xfc\xdf" "e\r\x80 \x81\r") << QStringLiteral("Grüße\n€ \u0081\n");
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\r\n\r\n") << QStringLiteral("a\nb\nc\nd\n\n");
        QTest::newRow("no final line end") << QByteArray("last line") << QStringLiteral("last line");
        // A null text skips the comparison of the shown text, so this row checks the bytes alone.
        QTest::newRow("binary") << allBytes() << QString();

        // The document ends a paragraph at U+2029, U+FDD0 and U+FDD1 as well.
        const QByteArray ps("\xe2\x80\xa9"), bof("\xef\xb7\x90"), eof("\xef\xb7\x91");
        QTest::newRow("separator mid-line") << "a" + ps + "b\n" << QStringLiteral("a\nb\n");
        QTest::newRow("frame marks at start and end")
            << bof + "a\r\nb" + eof << QStringLiteral("\na\nb\n");
        QTest::newRow("several in a row")
            << "a" + ps + ps + bof + eof + "b" << QStringLiteral("a\n\n\n\nb");
        QTest::newRow("only a separator") << eof << QStringLiteral("\n");
        // A separator beside a CR LF is not merged with it: after "a" come CR LF, U+2029 and CR
        // LF, three line ends, and after "b" two.
        QTest::newRow("next to crlf") << "a\r\n" + ps + "\r\nb" + ps + "\r\n"
                                      << QStringLiteral("a\n\n\nb\n\n");
        QTest::newRow("after a lone cr") << "a\r" + bof + "\rb" << QStringLiteral("a\n\n\nb");
        QTest::newRow("mixed line ends after a separator")
            << "a" + ps + "b\nc\rd\r\ne\r\nf" + eof + "g\n"
            << QStringLiteral("a\nb\nc\nd\ne\nf\ng\n");
        QTest::newRow("bom") << "\xef\xbb\xbf" + ps + "x\r\ny" + bof + "\r\n"
                             << QStringLiteral("\nx\ny\n\n");
    }
    void unchangedFileIsWrittenBackIdentically()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        TRichEdit edit;
        edit.PlainText = true;
        edit.setContentBytes(bytes);
        if (!text.isNull())
            QCOMPARE(edit.toPlainText(), text);
        QCOMPARE(edit.contentBytes(), bytes);
    }

    void everyLineEndEndsALine()
    {
        // Four line ends: CR, CR, LF and CR LF. The LF before the CR LF counts separately, which
        // leaves an empty line between "b" and "c".
        const DecodedText decoded = TextFile::decode("a\r\rb\n\r\nc");
        QCOMPARE(decoded.text, QStringLiteral("a\n\nb\n\nc"));
        QVERIFY(decoded.mixedLineEnds);
    }

    void charactersThatEndAParagraphAreLineEndsOfTheirOwn()
    {
        const DecodedText decoded = TextFile::decode("a\xe2\x80\xa9"
                                                     "b\xe2\x80\xa9"
                                                     "c\xef\xb7\x91\xef\xb7\x90"
                                                     "d\n");
        QCOMPARE(decoded.text, QStringLiteral("a\nb\nc\n\nd\n"));
        using F = TextFileFormat;
        // One entry for each "\n" of the decoded text, in order, so that the writer can tell which
        // character each one stood for.
        const QVector<F::LineEnd> ends = {F::ParagraphSeparator, F::ParagraphSeparator,
                                          F::EndOfFrame, F::BeginningOfFrame, F::Lf};
        QCOMPARE(decoded.lineEnds, ends);
        // New lines get the file's usual line end, never one of these characters.
        QCOMPARE(decoded.format.lineEnd, F::Lf);
        QVERIFY(decoded.mixedLineEnds);
    }

    void newLinesTakeTheFilesLineEnd()
    {
        TRichEdit edit;
        edit.PlainText = true;
        edit.setContentBytes("one\ntwo\n");
        QTextCursor cursor(edit.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("three\nfour"));
        // The inserted break is written as LF like the two that were read, not as the CR LF that a
        // new document gets.
        QCOMPARE(edit.contentBytes(), QByteArray("one\ntwo\nthree\nfour"));
    }

    void enterKeepsTheSeparatorAndEndsTheLineAsUsual_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("start of the line") << 0;
        QTest::newRow("mid-line") << 1;
        QTest::newRow("end of the line") << 2;
        QTest::newRow("line after the separator") << 4;
        QTest::newRow("end of the document") << 6;
    }
    void enterKeepsTheSeparatorAndEndsTheLineAsUsual()
    {
        QFETCH(int, position);
        TRichEdit edit;
        edit.PlainText = true;
        edit.setContentBytes("ab\xe2\x80\xa9"
                             "cd\n");
        QTextCursor cursor(edit.document());
        cursor.setPosition(position);
        edit.setTextCursor(cursor);
        QTest::keyClick(&edit, Qt::Key_Return);

        QString saved = QString::fromUtf8(edit.contentBytes());
        // Counted before the replace below, which changes saved in place and would leave no
        // separator to count.
        QCOMPARE(saved.count(QChar::ParagraphSeparator), 1);
        QString lines = QStringLiteral("ab\ncd\n");
        lines.insert(position, QLatin1Char('\n'));
        // With the separator turned into "\n", the result must be the original lines plus one LF
        // at the cursor: position 1 gives "a\nb\ncd\n". A new line end written as CR LF would fail
        // here.
        QCOMPARE(saved.replace(QChar::ParagraphSeparator, QLatin1Char('\n')), lines);
    }

    void newDocumentIsUtf8WithCrLf()
    {
        TRichEdit edit;
        edit.PlainText = true;
        // No bytes were loaded, so contentBytes has only the default format to go by: UTF-8
        // without a byte order mark, and CR LF.
        edit.setPlainText(QStringLiteral("é\nx"));
        QCOMPARE(edit.contentBytes(), QByteArray("\xc3\xa9\r\nx"));
    }

    void characterOutside1252SwitchesTheFileToUtf8()
    {
        TRichEdit edit;
        edit.PlainText = true;
        edit.setContentBytes("caf\xe9 \x80");
        QCOMPARE(edit.textFileFormat().encoding, TextFileFormat::Encoding::Windows1252);
        QTextCursor cursor(edit.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" 日本"));
        TextFileFormat::Encoding used;
        // The whole text changes encoding, not just the new characters: é grows from one byte to
        // two and the euro sign from one to three. The call also fills in used, which is checked
        // next.
        QCOMPARE(edit.contentBytes(&used), QStringLiteral("café € 日本").toUtf8());
        QCOMPARE(used, TextFileFormat::Encoding::Utf8);
    }

    void nonBreakingSpaceAndTabsSurvive()
    {
        TRichEdit edit;
        edit.PlainText = true;
        // QTextDocument::toPlainText turns U+00A0 into an ordinary space, so bytes built from its
        // result would not match.
        const QByteArray bytes("a\xc2\xa0" "b\tc\r\n");
        edit.setContentBytes(bytes);
        QCOMPARE(edit.contentBytes(), bytes);
    }

    void rtfModeFallsBackToTextForContentThatIsNotRtf()
    {
        TRichEdit edit;
        edit.setContentBytes("just words\r\n");
        // Falling back to text must leave the mode alone; PlainText was not set here and stays
        // false.
        QVERIFY(!edit.PlainText);
        QCOMPARE(edit.toPlainText(), QStringLiteral("just words\n"));
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
