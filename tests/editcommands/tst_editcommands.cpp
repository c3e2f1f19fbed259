// The clipboard and selection commands from every place that reaches them, undo and redo,
// word wrap and the switch between rich and plain text.
#include "document.h"
#include "editorfixture.h"
#include "richedit.h"
#include "statusbar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

// Works the editor's main form as a user would, with menu actions, buttons, shortcuts and typed
// text, and checks the document, the clipboard, the modified flag and the status panels
// afterwards. A fresh fixture is made for each data row, and cleanup fails the row if the fixture
// recorded anything unexpected. One table lists the commands with the places that offer them, and
// trigger turns each pair into the matching click or key press. The tests of word wrap and text
// mode start from a formatted document and compare its HTML before and after.
class EditCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commands_data();
    void commands();
    void undoAndRedo();
    void loadingCannotBeUndone();
    void wordWrapKeepsTheDocument_data();
    void wordWrapKeepsTheDocument();
    void lineCountWithWordWrapCountsScreenLines();
    void textFormatSwitchesOnlyTheMode();
    void switchedModeDecidesTheNextSave();

private:
    void setRichDocument();
    void trigger(const QString &command, const QString &place);

    // Replaced for each row, so text, flags and recorded dialogs do not leak into the next one.
    // The clipboard belongs to the application and outlives it.
    std::unique_ptr<EditorFixture> f;
};

void EditCommandsTest::init()
{
    f = std::make_unique<EditorFixture>();
}

// QTest runs this after every row, failed ones included, so an unexpected event is reported with
// the row that caused it.
void EditCommandsTest::cleanup()
{
    QVERIFY2(f->desktop.unexpected.isEmpty(), qPrintable(f->desktop.unexpected.join(", ")));
    f.reset();
}

// "hello world", with "world" bold and red.
void EditCommandsTest::setRichDocument()
{
    f->edit()->setPlainText(QStringLiteral("hello world"));
    QTextCursor cursor(f->edit()->document());
    // Positions count the gaps between characters: "hello " takes six, so 6 to 11 covers "world".
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(Qt::red);
    // Merging sets only the weight and the colour and leaves the other properties of the text as
    // they are.
    cursor.mergeCharFormat(format);
    // Changing the format marks the document as modified, so the flag is cleared last to start
    // from a saved state.
    f->edit()->setModified(false);
}

// Runs a command from the Edit menu, the toolbar, the context menu or its shortcut.
void EditCommandsTest::trigger(const QString &command, const QString &place)
{
    TForm1 *form = f->form.get();
    const QHash<QString, QAction *> menu = {{"Cut", form->Cut1},
                                            {"Copy", form->Copy1},
                                            {"Paste", form->Paste1},
                                            {"SelectAll", form->SelectAll1}};
    // QHash::value gives a null pointer for a missing name, and the click below would go through
    // it. A row may therefore name only places that have the command: there is no toolbar button
    // for SelectAll, and Delete is in the context menu alone.
    const QHash<QString, QToolButton *> toolbar = {
        {"Cut", form->CutButton}, {"Copy", form->CopyButton}, {"Paste", form->PasteButton}};
    // In this menu Copy2 is the action that cuts and Copy3 the one that copies, so the names are
    // no guide here.
    const QHash<QString, QAction *> popup = {{"Cut", form->Copy2},
                                             {"Copy", form->Copy3},
                                             {"Paste", form->Paste2},
                                             {"Delete", form->Delete1},
                                             {"SelectAll", form->SelectAll2}};
    const QHash<QString, Qt::Key> keys = {
        {"Cut", Qt::Key_X}, {"Copy", Qt::Key_C}, {"Paste", Qt::Key_V}, {"SelectAll", Qt::Key_A}};
    // A place with none of the three names is taken as the shortcut; the table calls it "key".
    if (place == "menu")
        menu.value(command)->trigger();
    else if (place == "toolbar")
        toolbar.value(command)->click();
    else if (place == "popup")
        popup.value(command)->trigger();
    else
        QTest::keyClick(f->edit(), keys.value(command), Qt::ControlModifier);
}

void EditCommandsTest::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");      // the document afterwards; "hello" was selected
    QTest::addColumn<QString>("clipboard"); // the clipboard held "clip" before
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("selectionEnd");

    // Without a selection, selectionEnd is where the cursor stands. Paste puts "clip" in place of
    // "hello" and leaves the cursor behind it at 4, a cut leaves it at 0, a copy keeps the
    // selection that ends at 5, and SelectAll reaches the end of the text at 11.
    const struct {
        const char *command;
        QStringList places;
        const char *text;
        const char *clipboard;
        bool modified;
        int selectionEnd;
    } rows[] = {
        {"Cut", {"menu", "toolbar", "popup", "key"}, " world", "hello", true, 0},
        {"Copy", {"menu", "toolbar", "popup", "key"}, "hello world", "hello", false, 5},
        {"Paste", {"menu", "toolbar", "popup", "key"}, "clip world", "clip", true, 4},
        {"Delete", {"popup"}, " world", "clip", true, 0},
        {"SelectAll", {"menu", "popup", "key"}, "hello world", "clip", false, 11},
    };
    for (const auto &row : rows) {
        // One row for each place, 16 in all, so a failure names both the command and where it was
        // given.
        for (const QString &place : row.places)
            QTest::addRow("%s by %s", row.command, qPrintable(place))
                << row.command << place << row.text << row.clipboard << row.modified
                << row.selectionEnd;
    }
}

void EditCommandsTest::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, place);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(bool, modified);
    QFETCH(int, selectionEnd);

    // The text is set before the selection, since replacing the text drops whatever was selected.
    f->edit()->setPlainText(QStringLiteral("hello world"));
    f->edit()->setModified(false);
    f->edit()->setSelection(0, 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    // A count that is wrong for this one-line text, set by hand: a command that counted the lines
    // would overwrite it.
    f->form->StatusBar1->setPanelText(3, QStringLiteral("Lines: 7"));

    trigger(command, place);
    QCOMPARE(f->edit()->toPlainText(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(f->edit()->Modified(), modified);
    // For an unmodified document the panel holds a single space and not an empty text.
    QCOMPARE(f->panel(2), modified ? QStringLiteral("Modified") : QStringLiteral(" "));
    QCOMPARE(f->panel(3), QStringLiteral("Lines: 7")); // these commands do not count lines
    QCOMPARE(f->edit()->textCursor().selectionEnd(), selectionEnd);
}

void EditCommandsTest::undoAndRedo()
{
    f->type(QStringLiteral("abc"));
    // One undo takes back all three letters, as typing without a break is merged into a single
    // step.
    QTest::keyClick(f->edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->edit()->toPlainText(), QString());
    QVERIFY(!f->edit()->Modified()); // back where the document was saved
    QCOMPARE(f->panel(2), QStringLiteral(" "));
    QTest::keyClick(f->edit(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(f->panel(2), QStringLiteral("Modified"));
    QTest::keyClick(f->edit(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z has to redo just as Ctrl+Y did above.
    QTest::keyClick(f->edit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("abc"));

    // The edit commands are undone alike.
    f->edit()->setSelection(0, 1);
    f->form->Cut1Click();
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("bc"));
    // The cut is a step of its own: undoing it brings back the letter "a" and leaves the typing
    // before it in place.
    QTest::keyClick(f->edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("abc"));
}

void EditCommandsTest::loadingCannotBeUndone()
{
    f->type(QStringLiteral("before"));
    f->edit()->setModified(false);
    const QString file = f->writeFile(QStringLiteral("loaded.txt"), "loaded");
    f->form->OpenFile(file);
    // Loading leaves nothing to undo, so the text typed earlier must not come back.
    QTest::keyClick(f->edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("loaded"));

    f->edit()->moveCursor(QTextCursor::End);
    f->type(QStringLiteral("!"));
    QTest::keyClick(f->edit(), Qt::Key_Z, Qt::ControlModifier);
    // The first undo removed the "!"; this second one must find nothing more and stop at the text
    // as loaded.
    QTest::keyClick(f->edit(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("loaded"));
    QVERIFY(!f->edit()->Modified());
}

void EditCommandsTest::wordWrapKeepsTheDocument_data()
{
    QTest::addColumn<bool>("modified");
    QTest::newRow("saved") << false;
    QTest::newRow("modified") << true;
}

void EditCommandsTest::wordWrapKeepsTheDocument()
{
    QFETCH(bool, modified);
    setRichDocument();
    f->edit()->setModified(modified);
    // The HTML carries both text and formatting, so equal HTML shows that neither was touched.
    const QString before = f->edit()->document()->toHtml();
    QVERIFY(!f->form->Wordwrap1->isChecked());
    QVERIFY(!f->edit()->WordWrap());

    f->form->Wordwrap1->trigger();
    QVERIFY(f->form->Wordwrap1->isChecked());
    QVERIFY(f->edit()->WordWrap());
    QCOMPARE(f->edit()->document()->toHtml(), before);
    QCOMPARE(f->edit()->Modified(), modified);

    // The menu action switched wrapping on, and this direct call of its handler switches it off.
    // Either way the check mark and the editor have to change together.
    f->form->Wordwrap1Click();
    QVERIFY(!f->form->Wordwrap1->isChecked());
    QVERIFY(!f->edit()->WordWrap());
    QCOMPARE(f->edit()->document()->toHtml(), before);
    QCOMPARE(f->edit()->Modified(), modified);
}

void EditCommandsTest::lineCountWithWordWrapCountsScreenLines()
{
    QString paragraph;
    for (int word = 0; word < 200; ++word)
        paragraph += QStringLiteral("word ");
    // The text ends in a line break, so an empty paragraph follows "short". It is not counted
    // here, which makes two lines and not three.
    f->edit()->setPlainText(paragraph + QStringLiteral("\nshort\n"));
    QCOMPARE(f->edit()->Lines.Count(), 2);

    f->form->Wordwrap1->trigger();
    const int wrapped = f->edit()->Lines.Count();
    const int width = f->edit()->viewport()->width();
    const int wordWidth = f->edit()->fontMetrics().horizontalAdvance(QStringLiteral("word "));
    // A lower bound from the widths: the words fill at least their total width divided by that of
    // the view, and "short" adds one line. With words of 40 pixels and a view of 600, 8000 / 600
    // gives 13, so at least 14 lines are expected.
    QVERIFY(wrapped >= 1 + 200 * wordWidth / width);
    f->edit()->moveCursor(QTextCursor::End);
    f->type(QStringLiteral("x"));
    QCOMPARE(f->panel(3), QStringLiteral("Lines: %1").arg(wrapped));

    f->form->Wordwrap1->trigger();
    // The last paragraph now holds the "x" and is counted, so without wrapping there are three
    // lines.
    QCOMPARE(f->edit()->Lines.Count(), 3);
}

void EditCommandsTest::textFormatSwitchesOnlyTheMode()
{
    setRichDocument();
    const QString before = f->edit()->document()->toHtml();
    QCOMPARE(f->panel(0), QStringLiteral("Rich"));

    f->form->TextFormat1->trigger();
    QVERIFY(f->edit()->PlainText);
    QCOMPARE(f->panel(0), QStringLiteral("Plain"));
    QCOMPARE(f->panel(2), QStringLiteral(" "));
    QVERIFY(!f->edit()->Modified());
    QCOMPARE(f->edit()->document()->toHtml(), before);

    // The second switch starts from a modified document, as the first did from a saved one: the
    // flag must stay as it was in both cases.
    f->edit()->setModified(true);
    f->form->TextFormat1Click();
    QVERIFY(!f->edit()->PlainText);
    QCOMPARE(f->panel(0), QStringLiteral("Rich"));
    QCOMPARE(f->panel(2), QStringLiteral("Modified"));
    QVERIFY(f->edit()->Modified());
    QCOMPARE(f->edit()->document()->toHtml(), before);
}

void EditCommandsTest::switchedModeDecidesTheNextSave()
{
    f->type(QStringLiteral("hello"));
    const QString file = f->path(QStringLiteral("letter.rtf"));
    // Queued before the command that asks for a name. The later save reuses that name, so one
    // entry is enough.
    f->desktop.saveNames << file;
    f->form->SaveAs1Click();
    QVERIFY(f->readFile(file).startsWith("{\\rtf"));

    f->form->TextFormat1Click();
    f->form->Save1Click();
    // The name still ends in .rtf, yet the file now holds bare text: the mode decides the format,
    // not the ending.
    QCOMPARE(f->readFile(file), QByteArray("hello"));
}

QTEST_MAIN(EditCommandsTest)
#include "tst_editcommands.moc"
