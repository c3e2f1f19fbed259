// The formatting controls from the keyboard: Ctrl+B, Ctrl+I and Ctrl+U, the keys to the font
// and size boxes and the colour list, and where the focus goes after each.
#include "colorgrid.h"
#include "editorfixture.h"
#include "formatdocument.h"
#include "richedit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace FormatDocument;

namespace
{

// Each character's effects, "b", "i", "u" and "s" or "-" for none, one group per character.
QString effects(const TRichEdit *edit)
{
    // The last position is left out because Qt counts the closing paragraph end as a character, so
    // an empty document has a count of 1 and gives an empty string here.
    QStringList characters;
    for (int i = 0; i < edit->document()->characterCount() - 1; ++i) {
        const QFont font = formatAt(edit, i).font();
        QString these;
        these += font.bold() ? "b" : "";
        these += font.italic() ? "i" : "";
        these += font.underline() ? "u" : "";
        these += font.strikeOut() ? "s" : "";
        // The dash keeps one group per character where a character has no effect, so a plain "a"
        // followed by a bold italic "b" reads "- bi" and positions stay countable.
        characters << (these.isEmpty() ? QStringLiteral("-") : these);
    }
    return characters.join(' ');
}

// Looks the button up by its object name, which lets the data rows name it as text. The result is
// null when no child has that name, and the callers use it without asking.
QToolButton *styleButton(const TForm1 *form, const QString &name)
{
    return form->findChild<QToolButton *>(name);
}

} // namespace

// Every test builds its own EditorFixture, so no text, selection or focus passes from one test or
// data row to the next. Keys are sent straight to a chosen widget, and the focus is then read back
// to see where the command left it.
class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void styleKeysDoWhatTheButtonsDo_data();
    void styleKeysDoWhatTheButtonsDo();
    void styleKeyAtCaretAppliesToTypedText();
    void styleKeysWorkFromTheSizeBoxAndLeaveTheFocusThere();

    void keysMoveToTheBoxes_data();
    void keysMoveToTheBoxes();
    void sizeTypedFromTheKeyboardAppliesAndEnterReturns();
    void tabOrderRunsThroughTheBoxes();

    void colourListPicksACellAsAClickDoes_data();
    void colourListPicksACellAsAClickDoes();
    void colourListClosedWithEscapeChangesNothing();

    void helpAndManualNameEveryKey();
};

void TestKeyboard::styleKeysDoWhatTheButtonsDo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    // The state of the button after the first key press, which is also the state that each
    // selected character must then have. Before the press, the selection's last character has the
    // opposite state.
    QTest::addColumn<bool>("down");
    // fillMixed: "plain " 0-5, "bold " 6-10, "struck " 11-17, "slanted" 18-24, "big" 25-27.
    // The buttons show the style of the selection's last character.
    QTest::newRow("bold, ends in bold: all loses it")
        << "BoldButton" << int(Qt::Key_B) << 0 << 8 << false;
    // The range is 8 to 12, and its last character, 12, lies in "struck ". The cursor itself
    // stands at 8 in "bold ", so a rule that looked at the cursor instead of the end of the range
    // would take the bold away here.
    QTest::newRow("bold, made backwards, ends in struck: all gains it")
        << "BoldButton" << int(Qt::Key_B) << 13 << 8 << true;
    QTest::newRow("italic, ends in slanted: all loses it")
        << "ItalicButton" << int(Qt::Key_I) << 0 << 22 << false;
    QTest::newRow("italic, made backwards, ends in big: all gains it")
        << "ItalicButton" << int(Qt::Key_I) << 27 << 19 << true;
    // The range is 15 to 19, and 19 lies in "slanted", which therefore has to be underlined as
    // well as italic for this row to hold.
    QTest::newRow("underline, ends in slanted: all loses it")
        << "UnderlineButton" << int(Qt::Key_U) << 15 << 20 << false;
    QTest::newRow("underline, ends in big: all gains it")
        << "UnderlineButton" << int(Qt::Key_U) << 19 << 27 << true;
}

void TestKeyboard::styleKeysDoWhatTheButtonsDo()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(bool, down);

    // The first editor is the reference: the same text and selection, changed with the mouse. The
    // second gets the key, and the two results are compared character by character.
    EditorFixture clicked;
    fillMixed(clicked.edit());
    select(clicked.edit(), anchor, position);
    QTest::mouseClick(styleButton(clicked.form.get(), button), Qt::LeftButton);

    EditorFixture keyed;
    fillMixed(keyed.edit());
    select(keyed.edit(), anchor, position);
    // Kept because two editors in which nothing happened would also be equal. The result must
    // differ from this as well as match the click.
    const QString before = effects(keyed.edit());
    QTest::keyClick(keyed.edit(), Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(effects(keyed.edit()), effects(clicked.edit()));
    QVERIFY(effects(keyed.edit()) != before);
    QCOMPARE(styleButton(keyed.form.get(), button)->isChecked(), down);
    QCOMPARE(keyed.edit()->toPlainText(), QStringLiteral("plain bold struck slantedbig"));
    // A selection made backwards has its anchor after its position, so the ends are sorted first.
    // The end is exclusive: anchor 13 and position 8 check characters 8 to 12.
    const int from = qMin(anchor, position);
    const int to = qMax(anchor, position);
    for (int i = from; i < to; ++i) {
        const QFont font = formatAt(keyed.edit(), i).font();
        const bool on = key == Qt::Key_B   ? font.bold()
                        : key == Qt::Key_I ? font.italic()
                                           : font.underline();
        QVERIFY2(on == down, qPrintable(QString::number(i)));
    }
    QVERIFY(keyed.edit()->hasFocus());

    // The same key again gives the selection back its first state of that effect.
    QTest::keyClick(keyed.edit(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(styleButton(keyed.form.get(), button)->isChecked(), !down);
}

// With no selection the keys set the format of what is typed next. Bold and italic must add up,
// and the "a" typed before them must stay as it was.
void TestKeyboard::styleKeyAtCaretAppliesToTypedText()
{
    EditorFixture f;
    f.type("a");
    QTest::keyClick(f.edit(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(f.form->BoldButton->isChecked());
    QTest::keyClick(f.edit(), Qt::Key_I, Qt::ControlModifier);
    f.type("b");
    QCOMPARE(effects(f.edit()), QStringLiteral("- bi"));
    // Shows that neither key put a character of its own into the text.
    QCOMPARE(f.edit()->toPlainText(), QStringLiteral("ab"));
}

void TestKeyboard::styleKeysWorkFromTheSizeBoxAndLeaveTheFocusThere()
{
    EditorFixture f;
    f.type("word");
    select(f.edit(), 0, 4);
    // Moves the focus to the size box while the four characters stay selected in the document, so
    // the style keys that follow have something to act on.
    QTest::keyClick(f.edit(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QLineEdit *sizeText = f.form->FontSize->lineEdit();
    QVERIFY(sizeText->hasFocus());
    // The keys go to the line edit, not to the document. They must still reach the form's commands
    // instead of being used up as editing keys of the box.
    for (Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_U})
        QTest::keyClick(sizeText, key, Qt::ControlModifier);
    QCOMPARE(effects(f.edit()), QStringLiteral("biu biu biu biu"));
    QVERIFY(sizeText->hasFocus());
    // The box still shows the size it had, so the three keys neither typed into it nor cleared it.
    QCOMPARE(sizeText->text(), QStringLiteral("8"));
    QVERIFY(f.form->UnderlineButton->isChecked());
}

// The first column holds object names, which the test passes to findChild. Both ways of leaving
// are tried for each box, because Enter could apply a value where Escape gives it up, and here
// neither may change anything.
void TestKeyboard::keysMoveToTheBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("leaveWith");
    QTest::newRow("font box, Escape") << "FontBox" << int(Qt::Key_F) << int(Qt::Key_Escape);
    QTest::newRow("font box, Enter") << "FontBox" << int(Qt::Key_F) << int(Qt::Key_Return);
    QTest::newRow("size box, Escape") << "FontSize" << int(Qt::Key_P) << int(Qt::Key_Escape);
    QTest::newRow("size box, Enter") << "FontSize" << int(Qt::Key_P) << int(Qt::Key_Return);
}

void TestKeyboard::keysMoveToTheBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, leaveWith);
    EditorFixture f;
    f.type("text");
    auto *target = f.form->findChild<QComboBox *>(box);
    QTest::keyClick(f.edit(), Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    // The boxes are editable, so it is their inner line edit that takes the typing and is asked
    // for the focus.
    QVERIFY(target->lineEdit()->hasFocus());
    // Selected, so that what is typed replaces it.
    QCOMPARE(target->lineEdit()->selectedText(), target->currentText());
    QCOMPARE(f.edit()->toPlainText(), QStringLiteral("text"));

    // Nothing is typed before leaving, so the box must show this same text afterwards. The
    // document text is compared too, as an Enter passed on to it would add a line.
    const QString shown = target->currentText();
    QTest::keyClick(target->lineEdit(), Qt::Key(leaveWith));
    QVERIFY(f.edit()->hasFocus());
    QCOMPARE(target->currentText(), shown);
    QCOMPARE(f.edit()->toPlainText(), QStringLiteral("text"));
}

void TestKeyboard::sizeTypedFromTheKeyboardAppliesAndEnterReturns()
{
    EditorFixture f;
    f.type("word");
    select(f.edit(), 0, 4);
    QTest::keyClick(f.edit(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    // Opening the box selected its old text, so "2" replaces it and "4" is added to give 24. If
    // the focus went back to the document after the first digit, the second would not reach the
    // box.
    QTest::keyClicks(f.form->FontSize->lineEdit(), QStringLiteral("24"));
    QVERIFY(f.form->FontSize->lineEdit()->hasFocus()); // as with the mouse, digits go on
    QTest::keyClick(f.form->FontSize->lineEdit(), Qt::Key_Return);
    QVERIFY(f.edit()->hasFocus());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(formatAt(f.edit(), i).fontPointSize(), 24.0);
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("24"));

    // Picking a font from the open list with the arrow keys and Enter also ends in the
    // document.
    QTest::keyClick(f.edit(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QComboBox *fonts = f.form->FontBox;
    // With a single font in the list, Down would have no other one to move to, and the comparison
    // with the earlier name could not succeed.
    QVERIFY(fonts->count() > 1);
    const QString before = fonts->currentText();
    QTest::keyClick(fonts->lineEdit(), Qt::Key_Down);
    QVERIFY(f.edit()->hasFocus());
    // value(0) gives an empty string when the character has no font family. The next comparison,
    // with the name shown in the box, then tells that case from a real change.
    QVERIFY(formatAt(f.edit(), 0).fontFamilies().toStringList().value(0) != before);
    QCOMPARE(formatAt(f.edit(), 0).fontFamilies().toStringList().value(0), fonts->currentText());
}

void TestKeyboard::tabOrderRunsThroughTheBoxes()
{
    EditorFixture f;
    QTest::keyClick(f.edit(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // Tab is sent to whichever widget has the focus at that moment, so the test follows the real
    // order: font box, size box, document.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(f.form->FontSize->lineEdit()->hasFocus() || f.form->FontSize->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(f.edit()->hasFocus());
    QTest::keyClick(f.edit(), Qt::Key_Tab); // in the document, Tab is typed
    QCOMPARE(f.edit()->toPlainText(), QStringLiteral("\t"));
}

void TestKeyboard::colourListPicksACellAsAClickDoes_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("cell");
    QTest::newRow("two down from black: green") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2;
    // Round brackets make a list of nine Down keys. With braces it would be a list of two numbers,
    // 9 and the key code.
    QTest::newRow("nine down: red") << QList<int>(9, Qt::Key_Down) << 9;
    // The list starts on cell 0, so one step up goes round to the last cell, 15.
    QTest::newRow("up from black wraps to white") << QList<int>{Qt::Key_Up} << 15;
}

void TestKeyboard::colourListPicksACellAsAClickDoes()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, cell);
    EditorFixture f;
    // "auto " takes positions 0 to 4 and has no colour of its own; "red" takes 5 to 7. The
    // selection covers 0 to 3, which leaves the blank at 4 as a neighbour that must stay
    // uncoloured.
    fill(f.edit(), {{"auto ", {}}, {"red", coloured(Qt::red)}});
    select(f.edit(), 0, 4);
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 0);

    QTest::keyClick(f.edit(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QMenu *list = f.form->ColorMenu;
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->actions().size(), TColorGrid::CellCount);
    QCOMPARE(list->actions()[9]->text(), QStringLiteral("Red"));
    // The list opens with the current cell active, and the arrow keys count from there: two Downs
    // from 0 give 2.
    QCOMPARE(list->activeAction(), list->actions()[0]);
    QVERIFY(list->actions()[0]->isChecked());
    for (int key : keys)
        QTest::keyClick(list, Qt::Key(key));
    QTest::keyClick(list, Qt::Key_Return);

    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), cell);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(colourAt(f.edit(), i), TColorGrid::Colors[cell]);
    QCOMPARE(colourAt(f.edit(), 4), QColor());
    QCOMPARE(colourAt(f.edit(), 5), QColor(Qt::red));
    QTRY_VERIFY(f.edit()->hasFocus());
}

// Down moves the highlight from cell 9 to the next one, so there is a different choice pending
// when Escape closes the list. Grid, text colour and modified flag must all be as before.
void TestKeyboard::colourListClosedWithEscapeChangesNothing()
{
    EditorFixture f;
    fill(f.edit(), {{"red", coloured(Qt::red)}});
    select(f.edit(), 0, 3);
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 9);
    QTest::keyClick(f.edit(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QMenu *list = f.form->ColorMenu;
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->activeAction(), list->actions()[9]); // opens on the current colour
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 9);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(colourAt(f.edit(), i), QColor(Qt::red));
    QVERIFY(!f.edit()->Modified());
    QTRY_VERIFY(f.edit()->hasFocus());
}

void TestKeyboard::helpAndManualNameEveryKey()
{
    EditorFixture f;
    f.form->HowTo1Click();
    QCOMPARE(f.desktop.informations.size(), 1);
    const QString help = f.desktop.informations[0];
    QFile manualFile(QStringLiteral(INKBROOK_MANUAL));
    QVERIFY(manualFile.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(manualFile.readAll());
    const TForm1 &form = *f.form;
    // The keys are read from the actions themselves, so a shortcut that is changed in the form but
    // not in the help text and the manual fails here.
    for (const QAction *command :
         {form.BoldAction, form.ItalicAction, form.UnderlineAction, form.FontBoxShortcut,
          form.FontSizeShortcut, form.ColorShortcut, form.FindNextShortcut}) {
        const QString key = command->shortcut().toString(QKeySequence::NativeText);
        // Has to come first: every string contains the empty string, so an action without a
        // shortcut would pass both of the searches below.
        QVERIFY2(!key.isEmpty(), qPrintable(command->objectName()));
        QVERIFY2(help.contains(key), qPrintable(key));
        QVERIFY2(manual.contains(key), qPrintable(key));
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
