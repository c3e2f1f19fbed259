// Plain-text documents: what is read is what is written back, byte for byte.
#include "richedit.h"
#include "textfile.h"

#include <QTest>
#include <QTextBlock>

class TestPlainText : public QObject
{
    Q_OBJECT

    static QByteArray allBytes()
    {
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
        QTest::newRow("1252 accents cr") << QByteArray("Gr\xfc\xdf" "e\r\x80 \x81\r") << QStringLiteral("Grüße\n€ \u0081\n");
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\r\n\r\n") << QStringLiteral("a\nb\nc\nd\n\n");
        QTest::newRow("no final line end") << QByteArray("last line") << QStringLiteral("last line");
        QTest::newRow("binary") << allBytes() << QString();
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
        const DecodedText decoded = TextFile::decode("a\r\rb\n\r\nc");
        QCOMPARE(decoded.text, QStringLiteral("a\n\nb\n\nc"));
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
        QCOMPARE(edit.contentBytes(), QByteArray("one\ntwo\nthree\nfour"));
    }

    void newDocumentIsUtf8WithCrLf()
    {
        TRichEdit edit;
        edit.PlainText = true;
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
        QCOMPARE(edit.contentBytes(&used), QStringLiteral("café € 日本").toUtf8());
        QCOMPARE(used, TextFileFormat::Encoding::Utf8);
    }

    void nonBreakingSpaceAndTabsSurvive()
    {
        TRichEdit edit;
        edit.PlainText = true;
        const QByteArray bytes("a\xc2\xa0" "b\tc\r\n");
        edit.setContentBytes(bytes);
        QCOMPARE(edit.contentBytes(), bytes);
    }

    void rtfModeFallsBackToTextForContentThatIsNotRtf()
    {
        TRichEdit edit;
        edit.setContentBytes("just words\r\n");
        QVERIFY(!edit.PlainText);
        QCOMPARE(edit.toPlainText(), QStringLiteral("just words\n"));
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
