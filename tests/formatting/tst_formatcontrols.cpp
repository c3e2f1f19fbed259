/*
 * Checks the font box, size box, style buttons and colour strip in both directions: using a
 * control must format the selection, and moving the selection must make the controls show its
 * format. Most tests use the mixed document, where "plain " is at 0 to 5, "bold " at 6 to 10,
 * "struck " at 11 to 17, "slanted" at 18 to 24 and "big" at 25 to 27. The positions in the tests
 * refer to these runs. A selection is described by its last character, and a caret by the
 * character before it.
 */
#include "colorgrid.h"
#include "editorfixture.h"
#include "fonts.h"
#include "formatdocument.h"
#include "richedit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace FormatDocument;

namespace
{

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QString familyAt(const TRichEdit *edit, int position)
{
    // Asks the font and not the family property, because text without a family of its own then
    // reports the document's default family.
    return formatAt(edit, position).font().family();
}

// Replaces the box's text the way pasting over it does: one edit.
void pasteInto(QComboBox *box, const QString &text)
{
    // Typing "14" key by key would apply size 1 first and 14 after it. Pasting over the selected
    // text brings the whole text in at once, and the clipboard's content is replaced.
    QApplication::clipboard()->setText(text);
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_V, Qt::ControlModifier);
}

// A snapshot of the three style buttons, so that states from different moments can be compared.
struct ButtonStates {
    bool bold, italic, underline;
};

ButtonStates buttons(const TForm1 *form)
{
    return {form->BoldButton->isChecked(), form->ItalicButton->isChecked(),
            form->UnderlineButton->isChecked()};
}

} // namespace

// Every test makes its own fixture, so no format, selection or focus carries over.
class TestFormatControls : public QObject
{
    Q_OBJECT
private slots:
    void startValues();

    void pickedFontAppliesAndFocusesDocument();
    void typedFontLetterAppliesWholeTextAndMovesFocus();

    void typedSizeAppliesEachKeystroke();
    void pickedSizeApplies();
    void sizeTexts_data();
    void sizeTexts();

    void styleButtonsChangeOnlyTheirEffect();
    void boldAtCaretAppliesToTypedText();

    void selectionShowsColourCell_data();
    void selectionShowsColourCell();
    void selectionShowsFormat();
    void selectionFollowsUserMoves();
    void showingFormatWritesNothing();
    void selectionShowsTheSameEitherWay_data();
    void selectionShowsTheSameEitherWay();
    void undoAndRedoBringTheControlsIntoLine();
};

void TestFormatControls::startValues()
{
    EditorFixture f;
    const QStringList fonts = itemsOf(f.form->FontBox);
    QCOMPARE(fonts, Fonts::screenFamilies());
    QVERIFY(!fonts.isEmpty());
    // A set drops duplicates, so equal sizes mean that no family is listed twice.
    QCOMPARE(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size());
    // Typefaces from several foundries are listed once, by their face name alone.
    const QRegularExpression foundry(QStringLiteral(" \\[.*\\]$"));
    for (const QString &family : QFontDatabase::families()) {
        QVERIFY2(fonts.contains(QString(family).remove(foundry)), qPrintable(family));
        // A name that carries a foundry must not appear in the list in that form; names without
        // one are let through by the second condition.
        QVERIFY2(!fonts.contains(family) || !family.contains(foundry), qPrintable(family));
    }
    // Neighbours are compared without regard to case, and equal is allowed, so the whole list is
    // in order if each pair is.
    for (int i = 1; i < fonts.size(); ++i)
        QVERIFY2(fonts.at(i - 1).compare(fonts.at(i), Qt::CaseInsensitive) <= 0,
                 qPrintable(fonts.at(i)));
    QCOMPARE(f.form->FontBox->currentText(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("8"));
    QCOMPARE(
        itemsOf(f.form->FontSize),
        QStringList({"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "12", "14", "16",
                     "18", "20", "24", "28", "32", "36", "40", "48", "56", "64", "72", "128"}));
    QVERIFY(!f.form->BoldButton->isChecked());
    QVERIFY(!f.form->ItalicButton->isChecked());
    QVERIFY(!f.form->UnderlineButton->isChecked());
    // Automatic text is shown as cell 0, the black one.
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 0);
    QVERIFY(!f.form->ColorGrid1->BackgroundEnabled());
}

void TestFormatControls::pickedFontAppliesAndFocusesDocument()
{
    EditorFixture f;
    fillMixed(f.edit());
    // From inside "plain " to inside "slanted", so the new font has to reach four runs with
    // different formats.
    select(f.edit(), 2, 20);
    f.form->FontBox->setFocus();
    // An arrow key on the closed box picks the next item, as a user's choice from the list would.
    QTest::keyClick(f.form->FontBox, Qt::Key_Down);

    const QString picked = f.form->FontBox->currentText();
    QVERIFY(itemsOf(f.form->FontBox).contains(picked));
    for (int i = 2; i < 20; ++i)
        QCOMPARE(familyAt(f.edit(), i), picked);
    // Characters 1 and 20 lie directly outside the selection and keep the default family.
    QCOMPARE(familyAt(f.edit(), 1), QStringLiteral("MS Sans Serif"));
    QCOMPARE(familyAt(f.edit(), 20), QStringLiteral("MS Sans Serif"));
    QVERIFY(formatAt(f.edit(), 7).font().bold()); // the other attributes stay
    QCOMPARE(QApplication::focusWidget(), f.edit());
}

void TestFormatControls::typedFontLetterAppliesWholeTextAndMovesFocus()
{
    EditorFixture f;
    f.type(QStringLiteral("ab"));
    // The box is emptied first, so that the letter typed next is its whole text.
    f.form->FontBox->setEditText(QString());
    f.form->FontBox->lineEdit()->setFocus();
    QTest::keyClick(f.form->FontBox->lineEdit(), 'D');

    QCOMPARE(f.form->FontBox->currentText(), QStringLiteral("D"));
    QCOMPARE(QApplication::focusWidget(), f.edit());
    // The first letter has already moved the focus, so the remaining letters land in the document.
    // They carry the family "D", which was applied at the caret.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ejaVu"));
    QCOMPARE(f.edit()->toPlainText(), QStringLiteral("abejaVu"));
    QCOMPARE(familyAt(f.edit(), 1), QStringLiteral("MS Sans Serif"));
    QCOMPARE(familyAt(f.edit(), 2), QStringLiteral("D"));
    // "abejaVu" has seven characters: 0 and 1 were typed before the change, and 2 to 6 after it.
    QCOMPARE(familyAt(f.edit(), 6), QStringLiteral("D"));
}

void TestFormatControls::typedSizeAppliesEachKeystroke()
{
    EditorFixture f;
    fillMixed(f.edit());
    select(f.edit(), 0, 28);
    QLineEdit *field = f.form->FontSize->lineEdit();
    f.form->FontSize->setEditText(QString());
    field->setFocus();

    // Each key applies the text as it stands, so the document passes through 2 points on the way
    // to 24.
    QTest::keyClick(field, Qt::Key_2);
    for (int i = 0; i < 28; ++i)
        QCOMPARE(formatAt(f.edit(), i).fontPointSize(), 2.0);
    // Unlike the font box, the size box keeps the focus. Otherwise the second digit would go into
    // the document and replace the selection.
    QCOMPARE(QApplication::focusWidget(), f.form->FontSize);

    QTest::keyClick(field, Qt::Key_4);
    for (int i = 0; i < 28; ++i)
        QCOMPARE(formatAt(f.edit(), i).fontPointSize(), 24.0);
    QCOMPARE(QApplication::focusWidget(), f.form->FontSize);
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("24"));
    // Character 12 belongs to "struck ", and its strike-out must survive both size changes.
    QVERIFY(formatAt(f.edit(), 12).fontStrikeOut());
}

void TestFormatControls::pickedSizeApplies()
{
    EditorFixture f;
    fillMixed(f.edit());
    // Ends inside "bold ", which has no size of its own, so the box shows the default of 8.
    select(f.edit(), 0, 10);
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("8"));
    f.form->FontSize->setFocus();
    QTest::keyClick(f.form->FontSize, Qt::Key_Down);

    // The list follows the shown size, so the next item is 9.
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("9"));
    QCOMPARE(formatAt(f.edit(), 0).fontPointSize(), 9.0);
    QCOMPARE(formatAt(f.edit(), 9).fontPointSize(), 9.0);
    // Character 10 is the first one after the selection and still has no explicit size.
    QVERIFY(!formatAt(f.edit(), 10).hasProperty(QTextFormat::FontPointSize));
}

void TestFormatControls::sizeTexts_data()
{
    // Sizes outside 1 to 1638 points are ignored: the text keeps its 18 points.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");
    QTest::newRow("number") << "14" << 14.0;
    // Leading blanks and anything after the digits are ignored.
    QTest::newRow("blank and unit") << " 14pt" << 14.0;
    // The fraction is cut off, not rounded up.
    QTest::newRow("fraction") << "12.5" << 12.0;
    // A dollar sign introduces a hexadecimal number: 1A is 16 + 10 = 26.
    QTest::newRow("hex") << "$1A" << 26.0;
    QTest::newRow("largest") << "1638" << 1638.0;
    // Text without a number counts as 0, which is below the smallest size.
    QTest::newRow("letters give 0") << "abc" << 18.0;
    QTest::newRow("empty gives 0") << "" << 18.0;
    QTest::newRow("negative") << "-3" << 18.0;
    QTest::newRow("too large") << "1639" << 18.0;
    // A number too big for a 32-bit integer must be ignored like any other size out of range.
    QTest::newRow("beyond 32 bits") << "99999999999" << 18.0;
}

void TestFormatControls::sizeTexts()
{
    QFETCH(QString, text);
    QFETCH(qreal, points);
    EditorFixture f;
    fillMixed(f.edit());
    // Selects "big", whose own 18 points show whether a size was applied or ignored.
    select(f.edit(), 25, 28);
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("18"));

    pasteInto(f.form->FontSize, text);
    // The box keeps the text as entered, even when its size is ignored.
    QCOMPARE(f.form->FontSize->currentText(), text);
    for (int i = 25; i < 28; ++i)
        QCOMPARE(formatAt(f.edit(), i).fontPointSize(), points);
    // Character 24, the last of "slanted", lies before the selection and must not gain a size.
    QVERIFY(!formatAt(f.edit(), 24).hasProperty(QTextFormat::FontPointSize));
    QCOMPARE(QApplication::focusWidget(), f.form->FontSize);
}

void TestFormatControls::styleButtonsChangeOnlyTheirEffect()
{
    EditorFixture f;
    fillMixed(f.edit());
    // Ends inside "slanted": the reported style is italic and underlined.
    select(f.edit(), 0, 22);
    QCOMPARE(buttons(f.form.get()).italic, true);
    QCOMPARE(buttons(f.form.get()).underline, true);
    QCOMPARE(buttons(f.form.get()).bold, false);

    // The button was up, so the click sets bold on all 22 characters. Italic and underline must
    // remain from 18 on, and strike-out from 11 to 17.
    QTest::mouseClick(f.form->BoldButton, Qt::LeftButton);
    QVERIFY(f.form->BoldButton->isChecked());
    for (int i = 0; i < 22; ++i) {
        const QFont font = formatAt(f.edit(), i).font();
        QVERIFY2(font.bold(), qPrintable(QString::number(i)));
        QCOMPARE(font.italic(), i >= 18);
        QCOMPARE(font.underline(), i >= 18);
        QCOMPARE(font.strikeOut(), i >= 11 && i < 18);
    }
    // Character 22 is also in "slanted" but outside the selection.
    QVERIFY(!formatAt(f.edit(), 22).font().bold());

    // The button was down, because of "slanted", so the click removes italic from the whole
    // selection and leaves the new bold alone.
    QTest::mouseClick(f.form->ItalicButton, Qt::LeftButton);
    QVERIFY(!f.form->ItalicButton->isChecked());
    for (int i = 0; i < 22; ++i) {
        const QFont font = formatAt(f.edit(), i).font();
        QVERIFY(!font.italic());
        QVERIFY(font.bold());
        QCOMPARE(font.underline(), i >= 18);
    }
    QVERIFY(formatAt(f.edit(), 22).font().italic());

    // The first click takes the underline away from all selected characters and the second gives
    // it to all of them, including those that had none before.
    QTest::mouseClick(f.form->UnderlineButton, Qt::LeftButton);
    QVERIFY(!f.form->UnderlineButton->isChecked());
    QTest::mouseClick(f.form->UnderlineButton, Qt::LeftButton);
    QVERIFY(f.form->UnderlineButton->isChecked());
    for (int i = 0; i < 22; ++i) {
        const QFont font = formatAt(f.edit(), i).font();
        QVERIFY(font.underline());
        QCOMPARE(font.strikeOut(), i >= 11 && i < 18);
    }
    // Formatting must not move or drop the selection, or the next click would act on other text.
    QCOMPARE(f.edit()->textCursor().selectionStart(), 0);
    QCOMPARE(f.edit()->textCursor().selectionEnd(), 22);
}

void TestFormatControls::boldAtCaretAppliesToTypedText()
{
    EditorFixture f;
    f.type(QStringLiteral("ab"));
    // With no selection the click changes only the format for typing. The "b" already before the
    // caret stays plain.
    QTest::mouseClick(f.form->BoldButton, Qt::LeftButton);
    QVERIFY(f.form->BoldButton->isChecked());
    QCOMPARE(QApplication::focusWidget(), f.edit());
    QVERIFY(!formatAt(f.edit(), 1).font().bold());

    f.type(QStringLiteral("cd"));
    QVERIFY(formatAt(f.edit(), 2).font().bold());
    QVERIFY(formatAt(f.edit(), 3).font().bold());
    QVERIFY(f.form->BoldButton->isChecked());

    // The caret goes from 4 to 3, where the character before it is the bold "c". The next step, to
    // 2, puts the plain "b" before it.
    QTest::keyClick(f.edit(), Qt::Key_Left);
    QVERIFY(f.form->BoldButton->isChecked()); // after the bold "c"
    QTest::keyClick(f.edit(), Qt::Key_Left);
    QVERIFY(!f.form->BoldButton->isChecked()); // after the plain "b"
    QCOMPARE(f.edit()->toPlainText(), QStringLiteral("abcd"));
    QVERIFY(formatAt(f.edit(), 2).font().bold());
}

void TestFormatControls::selectionShowsColourCell_data()
{
    QTest::addColumn<QTextCharFormat>("format");
    QTest::addColumn<int>("cell");
    // Automatic and explicit black are different formats, but both show as cell 0.
    QTest::newRow("automatic") << QTextCharFormat() << 0;
    QTest::newRow("explicit black") << coloured(Qt::black) << 0;
    QTest::newRow("gray") << coloured(QColor(128, 128, 128)) << 8;
    QTest::newRow("red") << coloured(QColor(255, 0, 0)) << 9;
    QTest::newRow("white") << coloured(QColor(255, 255, 255)) << 15;
    QTest::newRow("no cell has it") << coloured(QColor(192, 220, 192)) << -1;
    // Navy is 0, 0, 128. A cell is shown only for an exact colour, not for the nearest one.
    QTest::newRow("one off from navy") << coloured(QColor(0, 0, 129)) << -1;
}

void TestFormatControls::selectionShowsColourCell()
{
    QFETCH(QTextCharFormat, format);
    QFETCH(int, cell);
    EditorFixture f;
    fill(f.edit(), {{"x", coloured(QColor(0, 0, 128))}, {"yz", format}});
    // Starting behind the navy "x" moves the strip to cell 4 first. Cell 0 is also the start
    // value, so without this step the rows that expect 0 could pass with no update at all.
    select(f.edit(), 1, 1);
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 4);
    select(f.edit(), 3, 3);
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), cell);
}

void TestFormatControls::selectionShowsFormat()
{
    EditorFixture f;
    // A half point size shows with its fraction cut off, so 10.5 appears as "10".
    QTextCharFormat half = sized(10.5);
    half.setFontFamilies({QStringLiteral("DejaVu Serif")});
    fill(f.edit(), {{"plain ", {}},
                    {"half", half},
                    {"bold", bold()},
                    {"struck", struck()},
                    {"slanted", italicUnderlined()}});

    // The runs here start at 0, 6, 10, 14 and 20, so the carets at 8, 12, 18 and 25 each stand
    // inside one of the last four.
    select(f.edit(), 8, 8);
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("10"));
    QCOMPARE(f.form->FontBox->currentText(), QStringLiteral("DejaVu Serif"));
    QVERIFY(!f.form->BoldButton->isChecked());

    // The run has neither size nor family of its own, so both boxes must return to the defaults
    // after showing those of "half".
    select(f.edit(), 12, 12);
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("8"));
    QCOMPARE(f.form->FontBox->currentText(), QStringLiteral("MS Sans Serif"));
    QVERIFY(f.form->BoldButton->isChecked());

    select(f.edit(), 18, 18); // strike-out alone shows on no control
    QVERIFY(!f.form->BoldButton->isChecked());
    QVERIFY(!f.form->ItalicButton->isChecked());
    QVERIFY(!f.form->UnderlineButton->isChecked());

    select(f.edit(), 25, 25);
    QVERIFY(!f.form->BoldButton->isChecked());
    QVERIFY(f.form->ItalicButton->isChecked());
    QVERIFY(f.form->UnderlineButton->isChecked());
}

void TestFormatControls::selectionFollowsUserMoves()
{
    EditorFixture f;
    fillMixed(f.edit());
    f.edit()->setFocus();

    // Moves behind "big", so its size and red are shown.
    QTest::keyClick(f.edit(), Qt::Key_End);
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("18"));
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 9);

    QTest::keyClick(f.edit(), Qt::Key_Home);
    // Selects the first character, "p", which has the default size and the automatic colour.
    QTest::keyClick(f.edit(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("8"));
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 0);

    // Finds where position 8, inside "bold ", is drawn, so that the click can be aimed there
    // whatever the font's widths are.
    const QRect boldWord = f.edit()->cursorRect(QTextCursor([&] {
        QTextCursor c(f.edit()->document());
        c.setPosition(8);
        return c;
    }()));
    QTest::mouseClick(f.edit()->viewport(), Qt::LeftButton, {}, boldWord.center());
    QCOMPARE(f.edit()->textCursor().position(), 8);
    QVERIFY(f.form->BoldButton->isChecked());

    // Text typed inside a bold run takes its format, so the button stays down.
    f.type(QStringLiteral("X"));
    QVERIFY(f.form->BoldButton->isChecked());
    f.edit()->selectAll(); // as the Select All command does
    QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("18"));
    QVERIFY(!f.form->BoldButton->isChecked());
}

void TestFormatControls::showingFormatWritesNothing()
{
    EditorFixture f;
    fillMixed(f.edit());
    // Setting a control from code does not emit textEdited, textActivated or clicked. A count
    // above 0 would mean that showing a format was taken for a user's action, which could then
    // write that format into the document.
    QSignalSpy changes(f.edit(), &TRichEdit::OnChange);
    QSignalSpy fontEdits(f.form->FontBox->lineEdit(), &QLineEdit::textEdited);
    QSignalSpy fontPicks(f.form->FontBox, &QComboBox::textActivated);
    QSignalSpy sizeEdits(f.form->FontSize->lineEdit(), &QLineEdit::textEdited);
    QSignalSpy sizePicks(f.form->FontSize, &QComboBox::textActivated);
    QSignalSpy boldClicks(f.form->BoldButton, &QToolButton::clicked);
    QSignalSpy italicClicks(f.form->ItalicButton, &QToolButton::clicked);

    // Visits bold, the start, slanted, big, struck and plain text in turn, so the controls really
    // have to change between steps.
    for (int position : {8, 0, 22, 27, 13, 3})
        select(f.edit(), position, position);
    select(f.edit(), 0, 28);

    // Shows that the controls did follow the selection; otherwise the zero counts below would also
    // hold for controls that never update.
    QVERIFY(f.form->FontSize->currentText() == QStringLiteral("18"));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(fontEdits.count() + fontPicks.count() + sizeEdits.count() + sizePicks.count(), 0);
    QCOMPARE(boldClicks.count() + italicClicks.count(), 0);
    QVERIFY(!f.edit()->Modified());
    QVERIFY(!f.edit()->document()->isUndoAvailable());
}

void TestFormatControls::selectionShowsTheSameEitherWay_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // Selected backwards, the caret stands at 6, where the character before it is the blank of
    // "plain ". The button must still show bold, from the end of the selection.
    QTest::newRow("bold word") << 6 << 10;
    QTest::newRow("big red word") << 25 << 28;
    // The reverse case: backwards, the character before the caret is the last of "bold ", which is
    // not selected.
    QTest::newRow("plain after bold") << 11 << 17;
    QTest::newRow("first characters") << 0 << 3;
}

void TestFormatControls::selectionShowsTheSameEitherWay()
{
    QFETCH(int, start);
    QFETCH(int, end);
    EditorFixture f;
    fillMixed(f.edit());
    struct Shown {
        QString font, size;
        ButtonStates styles;
        int colour;
    };
    // Reads the controls afresh at each call, so results before and after a change of selection
    // can be kept side by side.
    const auto shown = [&] {
        return Shown{f.form->FontBox->currentText(), f.form->FontSize->currentText(),
                     buttons(f.form.get()), f.form->ColorGrid1->ForegroundIndex()};
    };
    select(f.edit(), start, end);
    const Shown forwards = shown();
    // Drops the selection in between and makes the controls show plain text, so the second reading
    // cannot be left over from the first.
    select(f.edit(), 0, 0);
    select(f.edit(), end, start);
    const Shown backwards = shown();
    QCOMPARE(backwards.font, forwards.font);
    QCOMPARE(backwards.size, forwards.size);
    QCOMPARE(backwards.styles.bold, forwards.styles.bold);
    QCOMPARE(backwards.styles.italic, forwards.styles.italic);
    QCOMPARE(backwards.styles.underline, forwards.styles.underline);
    QCOMPARE(backwards.colour, forwards.colour);

    // The same when the user selects with the keyboard from the end backwards.
    select(f.edit(), end, end);
    f.edit()->setFocus();
    // One key press for each character, with the anchor left at end. For the bold word that is
    // four presses, from 10 back to 6.
    for (int i = start; i < end; ++i)
        QTest::keyClick(f.edit(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(f.edit()->textCursor().selectionStart(), start);
    QCOMPARE(shown().styles.bold, forwards.styles.bold);
    QCOMPARE(shown().size, forwards.size);
}

void TestFormatControls::undoAndRedoBringTheControlsIntoLine()
{
    EditorFixture f;
    fillMixed(f.edit());
    select(f.edit(), 6, 10);
    f.edit()->setFocus();
    QVERIFY(f.form->BoldButton->isChecked());
    f.form->BoldButton->click();
    // Moving the foreground cell by code and then calling the press handler applies red to the
    // selection, as a second step to undo after the bold one.
    f.form->ColorGrid1->setForegroundIndex(9);
    f.form->ColorGrid1MouseDown();
    QVERIFY(!f.form->BoldButton->isChecked());

    // Undo takes the last change first. The text is back to its automatic colour, so the strip
    // shows cell 0 again.
    QTest::keyClick(f.edit(), Qt::Key_Z, Qt::ControlModifier); // the colour
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 0);
    QTest::keyClick(f.edit(), Qt::Key_Z, Qt::ControlModifier); // the bold
    QVERIFY(f.form->BoldButton->isChecked());
    QVERIFY(formatAt(f.edit(), 7).font().bold());

    // Redo repeats the changes in their first order: bold comes off first, then the red returns
    // and with it cell 9.
    QTest::keyClick(f.edit(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!f.form->BoldButton->isChecked());
    QTest::keyClick(f.edit(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.form->ColorGrid1->ForegroundIndex(), 9);
}

QTEST_MAIN(TestFormatControls)
#include "tst_formatcontrols.moc"
