// The Find command and Find Next in the editor window.
#include "editorfixture.h"
#include "finddialog.h"
#include "linepieces.h"
#include "richedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace
{
// Cannot be mistaken for a selection start, which is 0 or more.
const int NoMatch = -1;
}

// The tests go through the form's own handlers, the dialog or key presses, and watch three things:
// the selection in the document, the form's FindPos and the messages recorded by the fixture's
// desktop.
class FindTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findNextSteps_data();
    void findNextSteps();
    void messageNamesTheText();
    void findCommandStartsAgain();
    void searchIgnoresTheCaret();
    void newTextSearchesAfterTheMatch();
    void editsBehindFindPosAreSearched();
    void matchFarIntoTheDocument();
    void findNextGoesOnAfterAMatchAcrossALinePiece();
    void matchGetsFocusAndIsScrolledIntoView();
    void dialogKeepsItsTextAndComesToTheFront();
    void dialogDrivenByTheUser();
    void f3FindsNextInTheDialogAndTheDocument();
    void f3WithoutATextOpensTheDialog();

private:
    // Runs Find Next once: the start of the selected match, or NoMatch when it reported one.
    int findNext();
    void startSearch(const QString &document, const QString &text);

    std::unique_ptr<EditorFixture> f;
};

void FindTest::init()
{
    // QTest calls this before each test function and each data row, so FindPos, the dialog's text
    // and the recorded messages never carry over from one to the next.
    f = std::make_unique<EditorFixture>();
}

void FindTest::cleanup()
{
    // Makes any test fail that left an entry in the unexpected list. A failure returns before the
    // reset, and the next init then replaces the fixture.
    QVERIFY2(f->desktop.unexpected.isEmpty(), qPrintable(f->desktop.unexpected.join(", ")));
    f.reset();
}

// A failed search leaves the selection alone, so the selection cannot tell success from failure.
// The number of recorded errors does: one more than before means no match.
int FindTest::findNext()
{
    const qsizetype errorsBefore = f->desktop.errors.size();
    f->form->FindDialog1Find();
    if (f->desktop.errors.size() > errorsBefore)
        return NoMatch;
    return f->edit()->textCursor().selectionStart();
}

// Find1Click sets FindPos back to 0 and opens the dialog. The text goes in through the dialog
// afterwards, as a user would enter it.
void FindTest::startSearch(const QString &document, const QString &text)
{
    f->edit()->setPlainText(document);
    f->form->Find1Click();
    f->form->FindDialog1->setFindText(text);
}

void FindTest::findNextSteps_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("starts");

    // Each list gives the results of successive Find Next calls. Here the match at 0 ends at 2, so
    // the overlapping one at 1 is passed over. After the match at 2 nothing is left, and asking
    // again reports that again.
    QTest::newRow("matches do not overlap") << "aaaa"
                                            << "aa" << QList<int>{0, 2, NoMatch, NoMatch};
    // "Swordfish" begins at 10, so the match inside it starts at 11.
    QTest::newRow("any case, inside words") << "word WORD Swordfish"
                                            << "Word" << QList<int>{0, 5, 11, NoMatch};
    QTest::newRow("letters beyond ASCII")
        << QString::fromUtf8("Ärger ärger ÄRGER") << QString::fromUtf8("äRGER")
        << QList<int>{0, 6, 12, NoMatch};
    // A paragraph end counts as one position: the first "two" is at 4 to 6, two paragraph ends are
    // at 7 and 8, and the second "two" is at 9.
    QTest::newRow("later paragraphs") << "one\ntwo\n\ntwo"
                                      << "TWO" << QList<int>{4, 9, NoMatch};
    QTest::newRow("no occurrence") << "abc"
                                   << "abd" << QList<int>{NoMatch, NoMatch};
    QTest::newRow("empty document") << ""
                                    << "a" << QList<int>{NoMatch};
    // Empty text is reported as not found and does not match at the caret.
    QTest::newRow("empty find text") << "abc"
                                     << "" << QList<int>{NoMatch};
    QTest::newRow("longer than the document") << "ab"
                                              << "abc" << QList<int>{NoMatch};
}

void FindTest::findNextSteps()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    QFETCH(QList<int>, starts);
    startSearch(document, text);

    // Kept apart from the form's FindPos, so that a failed step can be compared with the value
    // after the last match.
    int findPos = 0;
    for (int step = 0; step < starts.size(); ++step) {
        const int start = findNext();
        QCOMPARE(start, starts.at(step));
        if (start == NoMatch) {
            QCOMPARE(f->form->FindPos, findPos); // a failed search leaves it where it was
            continue;
        }
        // Case is folded on both sides because the selection shows the document's spelling, not
        // the one searched for.
        QCOMPARE(f->edit()->textCursor().selectedText().toCaseFolded(), text.toCaseFolded());
        findPos = start + int(text.size());
        QCOMPARE(f->form->FindPos, findPos);
    }
    // Searching must neither change the text nor mark the document as modified.
    QVERIFY(f->edit()->toPlainText() == document);
    QVERIFY(!f->edit()->Modified());
}

void FindTest::messageNamesTheText()
{
    startSearch(QStringLiteral("xyz"), QStringLiteral("abc"));
    // Selects "y" alone, one character from position 1, so that the last two checks can tell
    // whether a failed search touched the selection.
    f->edit()->setSelection(1, 1);
    QCOMPARE(findNext(), NoMatch);
    QCOMPARE(f->desktop.sounds, QStringList{"SystemError"}); // asynchronous
    QCOMPARE(f->desktop.errors, QStringList{"Error|Could not find \"abc\" !"});
    QCOMPARE(f->edit()->textCursor().selectionStart(), 1); // the selection stays
    QCOMPARE(f->edit()->textCursor().selectionEnd(), 2);
}

void FindTest::findCommandStartsAgain()
{
    startSearch(QStringLiteral("ab ab"), QStringLiteral("ab"));
    QCOMPARE(findNext(), 0);
    QCOMPARE(findNext(), 3);
    QCOMPARE(findNext(), NoMatch);
    QCOMPARE(findNext(), NoMatch);
    // The search does not wrap round at the end by itself. Only the command sets FindPos back to
    // 0, and then the first match is found again.
    f->form->Find1Click(); // the dialog is still open
    QCOMPARE(f->form->FindPos, 0);
    QCOMPARE(findNext(), 0);
    // The two failed searches above, and none from the search after the restart.
    QCOMPARE(f->desktop.errors.size(), 2);
}

// The next search starts from FindPos, not from the caret. After the first match FindPos is 2, so
// moving the caret to the end still gives 3, and moving it to the start still gives 6 and not 0.
void FindTest::searchIgnoresTheCaret()
{
    startSearch(QStringLiteral("ab ab ab"), QStringLiteral("ab"));
    QCOMPARE(findNext(), 0);
    f->edit()->moveCursor(QTextCursor::End);
    QCOMPARE(findNext(), 3);
    f->edit()->moveCursor(QTextCursor::Start);
    QCOMPARE(findNext(), 6);
}

void FindTest::newTextSearchesAfterTheMatch()
{
    startSearch(QStringLiteral("xyz abc xyz"), QStringLiteral("abc"));
    QCOMPARE(findNext(), 4);
    // A new text does not restart the search. FindPos is 7 after "abc", so the "xyz" at 0 is
    // passed over and the one at 8 is found.
    f->form->FindDialog1->setFindText(QStringLiteral("xyz"));
    QCOMPARE(findNext(), 8);
    QCOMPARE(findNext(), NoMatch);
}

void FindTest::editsBehindFindPosAreSearched()
{
    // The search sees the document as it is now, edits included; FindPos stays a position.
    startSearch(QStringLiteral("cat dog"), QStringLiteral("dog"));
    QCOMPARE(findNext(), 4);
    f->edit()->moveCursor(QTextCursor::End);
    f->type(QStringLiteral(" hotdog"));
    // The document is now "cat dog hotdog". FindPos is 7, and the "dog" in "hotdog" starts at 11.
    QCOMPARE(findNext(), 11);
    QTextCursor start(f->edit()->document());
    start.insertText(QStringLiteral("DOG ")); // "DOG cat dog hotdog"
    // The four inserted characters move the last match from 11 to 15, while FindPos stays at 14.
    // The same word is therefore found a second time, and the new "DOG" at 0 is found only after
    // the command restarts the search.
    QCOMPARE(findNext(), 15);
    QCOMPARE(findNext(), NoMatch);
    f->form->Find1Click();
    QCOMPARE(findNext(), 0);

    // Deleting the text behind the last match leaves FindPos beyond the end.
    f->edit()->SelectAll();
    f->edit()->ClearSelection();
    f->edit()->insertPlainText(QStringLiteral("do"));
    // FindPos is 3 after the match at 0, but the document has only two characters. A start beyond
    // the end must give the ordinary message.
    QCOMPARE(findNext(), NoMatch);
}

void FindTest::matchFarIntoTheDocument()
{
    // Far more than 65535 characters after FindPos, past many paragraphs.
    QString document;
    // Each line has 33 characters: five for the padded number, 27 for the words with their spaces,
    // and the line end. The 3000 lines make 99000.
    for (int line = 0; line < 3000; ++line)
        document += QStringLiteral("%1 lorem ipsum dolor sit amet\n").arg(line, 5);
    const int needleAt = int(document.size());
    document += QStringLiteral("the Needle");
    QVERIFY(needleAt > 65535 + 10000);
    startSearch(document, QStringLiteral("needle"));
    // "the " takes four characters, so the match starts at + 4 and ends at + 10.
    QCOMPARE(findNext(), needleAt + 4);
    QCOMPARE(f->form->FindPos, needleAt + 10);
}

void FindTest::matchGetsFocusAndIsScrolledIntoView()
{
    QString document;
    for (int line = 0; line < 500; ++line)
        document += QStringLiteral("line %1\n").arg(line);
    startSearch(document, QStringLiteral("line 400"));
    // Waits until the dialog is active. Without this the document might still have the focus, and
    // the later focus check would prove nothing.
    QTRY_COMPARE(QApplication::activeWindow(), f->form->FindDialog1);
    QVERIFY(!f->edit()->hasFocus());

    QVERIFY(findNext() > 0);
    QTRY_COMPARE(QApplication::activeWindow(), f->form.get());
    QVERIFY(f->edit()->hasFocus());
    QVERIFY(f->form->FindDialog1->isVisible());
    QCOMPARE(f->edit()->textCursor().selectedText(), QStringLiteral("line 400"));
    QVERIFY(f->edit()->verticalScrollBar()->value() > 0);
    // The scroll bar having moved is not enough, so the caret itself must also lie inside the
    // visible area.
    QVERIFY(f->edit()->viewport()->rect().contains(f->edit()->cursorRect()));
}

void FindTest::dialogKeepsItsTextAndComesToTheFront()
{
    TFindDialog *dialog = f->form->FindDialog1;
    f->form->Find1Click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->FindText(), QString());
    dialog->setFindText(QStringLiteral("kept"));
    dialog->reject();
    QVERIFY(!dialog->isVisible());

    f->form->Find1Click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->FindText(), QStringLiteral("kept"));

    // Open already: the command brings it to the front and keeps what was typed.
    f->form->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), f->form.get());
    dialog->setFindText(QStringLiteral("typed"));
    // Any value but 0 will do; it shows that the command restarts the search even when the dialog
    // was open already.
    f->form->FindPos = 7;
    f->form->Find1Click();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QCOMPARE(dialog->FindText(), QStringLiteral("typed"));
    QCOMPARE(f->form->FindPos, 0);
}

void FindTest::dialogDrivenByTheUser()
{
    f->edit()->setPlainText(QStringLiteral("one two one"));
    QTest::keyClick(f->edit(), Qt::Key_F, Qt::ControlModifier);
    TFindDialog *dialog = f->form->FindDialog1;
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("FindTextEdit"));
    QVERIFY(text && text->hasFocus());
    // Typed in upper case, it must match the lower-case "one" at 0 and later the one at 8.
    QTest::keyClicks(text, QStringLiteral("ONE"));
    QTest::keyClick(text, Qt::Key_Return); // Enter means Find Next
    QCOMPARE(f->edit()->textCursor().selectionStart(), 0);

    dialog->findChild<QPushButton *>(QStringLiteral("FindNextButton"))->click();
    QCOMPARE(f->edit()->textCursor().selectionStart(), 8);

    dialog->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
    QVERIFY(!dialog->isVisible());
    // The tool button must do the same as the command: show the dialog again with its text kept
    // and set FindPos, by now past the second match, back to 0.
    f->form->FindButton->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(f->form->FindPos, 0);
    QCOMPARE(dialog->FindText(), QStringLiteral("ONE"));
}

void FindTest::f3FindsNextInTheDialogAndTheDocument()
{
    f->edit()->setPlainText(QStringLiteral("aaaa"));
    QTest::keyClick(f->edit(), Qt::Key_F, Qt::ControlModifier);
    TFindDialog *dialog = f->form->FindDialog1;
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("FindTextEdit"));
    QTest::keyClicks(text, QStringLiteral("aa"));

    // The first F3 is sent to the dialog's text field, the later ones to the document, so the key
    // has to work from both windows.
    QTest::keyClick(text, Qt::Key_F3);
    QCOMPARE(f->edit()->textCursor().selectionStart(), 0);
    QCOMPARE(f->edit()->textCursor().selectionEnd(), 2);
    QVERIFY(dialog->isVisible());
    // The match takes the focus, as after Find Next; F3 goes on from there.
    QTRY_VERIFY(f->edit()->hasFocus());
    QTest::keyClick(f->edit(), Qt::Key_F3);
    QCOMPARE(f->edit()->textCursor().selectionStart(), 2);
    QCOMPARE(f->edit()->textCursor().selectionEnd(), 4);
    // The key presses must not have put anything into the document or replaced the selected match.
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("aaaa"));

    QTest::keyClick(f->edit(), Qt::Key_F3);
    QCOMPARE(f->desktop.errors, QStringList{"Error|Could not find \"aa\" !"});
    // The second match ended at 4, the end of the text, and the failed third search leaves FindPos
    // there.
    QCOMPARE(f->form->FindPos, 4);
}

void FindTest::f3WithoutATextOpensTheDialog()
{
    f->edit()->setPlainText(QStringLiteral("text"));
    // Without a find text F3 has nothing to repeat, so it must act like the Find command: open the
    // dialog, reset FindPos from 3 to 0 and show no message.
    f->form->FindPos = 3;
    QTest::keyClick(f->edit(), Qt::Key_F3);
    QVERIFY(f->form->FindDialog1->isVisible());
    QCOMPARE(f->form->FindPos, 0);
    QVERIFY(f->desktop.errors.isEmpty());
}

QTEST_MAIN(FindTest)

// A long line is held in pieces; a match that spans a piece end takes the paragraph end
// between them along, and the next search starts after all of it.
void FindTest::findNextGoesOnAfterAMatchAcrossALinePiece()
{
    f->edit()->PlainText = true;
    // One line with no line end, twice the longest piece, so that it has to be split. The block
    // count confirms the split; without one the loop would not cross any piece end.
    f->edit()->setContentBytes(QByteArray(2 * LinePieces::longest, 'a'));
    QVERIFY(f->edit()->document()->blockCount() > 1);
    f->form->Find1Click();
    f->form->FindDialog1->setFindText(QStringLiteral("aaa"));
    int previousEnd = 0;
    // A piece of the longest length holds at most longest / 3 whole matches, so two more searches
    // carry on past its end.
    for (int match = 0; match < LinePieces::longest / 3 + 2; ++match) {
        const int start = findNext();
        // A start before the previous end would mean overlapping matches. The check also catches
        // NoMatch, since previousEnd is never below 0.
        QVERIFY2(start >= previousEnd, qPrintable(QString::number(start)));
        // Read from the selection and not worked out as start + 3, because a match across a piece
        // end also covers the paragraph end and is one position longer.
        previousEnd = f->edit()->textCursor().selectionEnd();
    }
}

#include "tst_find.moc"
