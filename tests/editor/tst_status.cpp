// The status bar's four indicators as the user types.
#include "editorfixture.h"
#include "richedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

class TestStatus : public QObject
{
    Q_OBJECT

private slots:
    void lineCountShowsTheCountBeforeEachCharacterKey()
    {
        EditorFixture f;
        QStringList seen;
        for (const char *key : {"a", "b", "\r", "c", "d"}) {
            if (*key == '\r')
                QTest::keyClick(f.edit(), Qt::Key_Return);
            else
                f.type(QLatin1String(key));
            seen << f.panel(3);
        }
        // Each entry is the count from before its own key took effect. "a" finds an empty document
        // and shows 0, "b" and Return find one line, "c" finds "ab" and a break, which is still
        // one line, and only "d" finds a second line with text in it.
        QCOMPARE(seen, QStringList({"Lines: 0", "Lines: 1", "Lines: 1", "Lines: 1", "Lines: 2"}));
        QTest::keyClick(f.edit(), Qt::Key_Backspace);
        // Backspace shortens the second line to "c" and does not remove it, so two is right before
        // and after the key.
        QCOMPARE(f.panel(3), QStringLiteral("Lines: 2"));
    }

    void keysWithoutCharacterLeaveTheLineCount()
    {
        EditorFixture f;
        f.type("ab");
        QTest::keyClick(f.edit(), Qt::Key_Return);
        // Left steps back over the new break and Delete removes it, which leaves "ab".
        QTest::keyClick(f.edit(), Qt::Key_Left);
        QTest::keyClick(f.edit(), Qt::Key_Delete);
        QCOMPARE(f.panel(3), QStringLiteral("Lines: 1"));
    }

    // A break ends a line and does not begin one: "abc" and "abc\n" are both one line, "a\n\n" is
    // two, and a last line without a break counts as well. An empty document has none.
    void lineCountOfDocuments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one line") << "abc" << 1;
        QTest::newRow("one line and a break") << "abc\n" << 1;
        QTest::newRow("two breaks") << "a\n\n" << 2;
        QTest::newRow("three lines") << "a\nb\nc" << 3;
    }
    void lineCountOfDocuments()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        // The widget is used by itself here, without the window and its status bar.
        TRichEdit edit;
        edit.setPlainText(text);
        QCOMPARE(edit.Lines.Count(), count);
    }

    void withWordWrapEveryScreenLineCounts()
    {
        TRichEdit edit;
        edit.resize(120, 200);
        edit.show();
        // Replacing each pair of the 40 letters by "w " gives 20 one-letter words, so the first
        // line has places to wrap and is too long for a width of 120 pixels.
        edit.setPlainText(QString(40, QLatin1Char('w')).replace(QStringLiteral("ww"), "w ") +
                          QStringLiteral("\nshort\n"));
        QCOMPARE(edit.Lines.Count(), 2);
        edit.setWordWrap(true);
        // How many screen lines there are depends on the font, so the test asks only for more than
        // the two real ones.
        QVERIFY(edit.Lines.Count() > 2);
        edit.setWordWrap(false);
        QCOMPARE(edit.Lines.Count(), 2);
    }

    void insertKeyFlipsTheModeWithAnyModifier()
    {
        EditorFixture f;
        // Shift+Insert is also a common key for pasting; with an empty clipboard it has nothing to
        // insert.
        QGuiApplication::clipboard()->clear();
        QStringList seen;
        for (Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                              Qt::ControlModifier, Qt::AltModifier}) {
            QTest::keyClick(f.edit(), Qt::Key_Insert, modifier);
            seen << f.panel(1);
            // Two settings describe one mode, Qt's overwriteMode and the editor's InsertMode, and
            // they must stay opposite after every press.
            QCOMPARE(f.edit()->overwriteMode(), !f.edit()->InsertMode());
        }
        // The editor starts in insert mode, so the first of the five presses gives Overwrite and
        // the last one does too.
        QCOMPARE(seen, QStringList({"Overwrite", "Insert", "Overwrite", "Insert", "Overwrite"}));
        QTest::keyClick(f.edit(), Qt::Key_Right);
        QCOMPARE(f.panel(1), QStringLiteral("Overwrite"));
    }

    void overwriteModeReplacesTheNextCharacter()
    {
        EditorFixture f;
        f.type("abc");
        // At the end of the text there would be no next character to replace, so the cursor goes
        // to the start first.
        QTest::keyClick(f.edit(), Qt::Key_Home);
        QTest::keyClick(f.edit(), Qt::Key_Insert);
        f.type("X");
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("Xbc"));
    }

    void modifiedMarkFollowsEditsAndSaves()
    {
        EditorFixture f;
        const QString path = f.writeFile("n.txt", "x");
        f.form->OpenFile(path);
        QCOMPARE(f.panel(2), QStringLiteral(" "));
        f.type("a");
        QCOMPARE(f.panel(2), QStringLiteral("Modified"));
        f.form->Save1Click();
        QCOMPARE(f.panel(2), QStringLiteral(" "));
        f.type("b");
        f.desktop.answers << Desktop::Answer::No;
        f.form->New1Click();
        // New leaves the panel's text empty, whereas loading and saving set it to a single space.
        QCOMPARE(f.panel(2), QString());
    }
};

QTEST_MAIN(TestStatus)
#include "tst_status.moc"
