// The character map window, opened from the editor window.
#include "editorfixture.h"
#include "richedit.h"
#include "textfile.h"
#include "tform3.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace
{

// Triggers the menu action and picks the new window out of the form's TForm3 children. The result
// is null unless exactly one window was added, so callers check it first. A window that is not
// exposed or active in time only gives a warning, and the test goes on.
TForm3 *openCharMap(TForm1 *form)
{
    const int before = form->findChildren<TForm3 *>().size();
    form->CharMap2->trigger();
    const QList<TForm3 *> windows = form->findChildren<TForm3 *>();
    if (windows.size() != before + 1)
        return nullptr;
    // Children are listed in the order they were added to the form, so the last one is the newest
    // window.
    TForm3 *window = windows.last();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the character map was not exposed");
    // Key events sent to the focus widget and checks of the focus need this window to be the
    // active one.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the character map did not become active");
    return window;
}

QString codeCharacter(int code)
{
    // A code above 127 may turn negative as a char, but the byte stays the same: 128 is byte 0x80,
    // which decodes to the euro sign.
    return TextFile::decodeWindows1252(QByteArray(1, char(code)));
}

// Takes the column before the row, the reverse of the model's index(row, column): column 1, row 4
// is code 4 * 16 + 1 = 65, the letter A.
void doubleClickCell(TForm3 *window, int column, int row)
{
    QTableWidget *grid = window->StringGrid1;
    const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
    // The viewport gets the mouse events, since visualRect gives viewport coordinates. The plain
    // click comes first, as in a user's double-click, and makes the cell current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Each test builds its own editor window, so text, fonts and beep counts do not carry over from
// one test to the next.
class TestCharMap : public QObject
{
    Q_OBJECT
private slots:
    void opensFromEveryEntry();
    void windowAsDesigned();
    void gridHoldsEverySingleByteCode();
    void doubleClicksCollectCharacters();
    void appendedCodes_data();
    void appendedCodes();
    void copyPutsPlainTextOnClipboard();
    void fontListCopiedOnceInEveryWindow();
    void emptyEditorFontKeepsWindowFont();
    void pickingFontChangesOnlyThatWindow();
    void typingInComboAppliesFirstKeystroke();
    void closingHidesAndOwnerDestroys();
};

void TestCharMap::opensFromEveryEntry()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    form->CharMap2->trigger();
    form->CharMap1->trigger();
    // The shortcut can only fire while the editor window is active, and the two windows just
    // opened may have taken that from it.
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form->RichEdit1, Qt::Key_M, Qt::ControlModifier);
    const QList<TForm3 *> windows = form->findChildren<TForm3 *>();
    QCOMPARE(windows.size(), 3);
    for (TForm3 *window : windows)
        QVERIFY(window->isVisible());
    // Ctrl+M went to the text control, so this shows that the shortcut left no character in the
    // document.
    QVERIFY(fixture.edit()->toPlainText().isEmpty());
}

void TestCharMap::windowAsDesigned()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    TForm3 *window = openCharMap(form);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("-=CharMap=-"));
    QCOMPARE(window->size(), QSize(288, 321));
    QCOMPARE(window->pos(), QPoint(476, 114));
    QVERIFY(window->isWindow());
    QCOMPARE(window->StringGrid1->geometry().top(), 32);
    // Cells are 18 pixels each way: 16 columns fill the window's width of 288, and 16 rows below
    // the top 32 end at 320, within the height of 321.
    QCOMPARE(window->StringGrid1->columnWidth(15) * 16, 288);
    QCOMPARE(window->StringGrid1->rowHeight(15) * 16, 288);
    QCOMPARE(window->Edit1->text(), QString());

    // The grid takes the editor's font at 8 points; the edit box keeps the window's font.
    QCOMPARE(window->ComboBox1->currentText(), form->FontBox->currentText());
    QCOMPARE(window->StringGrid1->font().family(), form->FontBox->currentText());
    QCOMPARE(window->StringGrid1->font().pointSize(), 8);
    QCOMPARE(window->Edit1->font().family(), QStringLiteral("MS Sans Serif"));
}

void TestCharMap::gridHoldsEverySingleByteCode()
{
    EditorFixture fixture;
    TForm3 *window = openCharMap(fixture.form.get());
    QVERIFY(window);
    QTableWidget *grid = window->StringGrid1;
    QCOMPARE(grid->columnCount(), 16);
    QCOMPARE(grid->rowCount(), 16);
    for (int code = 0; code < 256; ++code) {
        // The high half of the code is the row and the low half the column, so code 233 is at row
        // 14, column 9.
        const QString text = grid->item(code / 16, code % 16)->text();
        QCOMPARE(text.size(), 1);
        QCOMPARE(text, codeCharacter(code));
    }
    QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("A"));
    QCOMPARE(grid->item(0, 0)->text(), QString(QChar(0)));
    QCOMPARE(grid->item(8, 0)->text(), QString(QChar(0x20AC))); // the euro sign
    QCOMPARE(grid->item(15, 15)->text(), QString(QChar(0xFF)));
    // Nothing is selected by the user yet: the first cell is the selection.
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 0);
}

void TestCharMap::doubleClicksCollectCharacters()
{
    EditorFixture fixture;
    TForm3 *window = openCharMap(fixture.form.get());
    QVERIFY(window);
    doubleClickCell(window, 1, 4);
    QCOMPARE(window->Edit1->text(), QStringLiteral("A"));
    QCOMPARE(fixture.desktop.beeps, 1);
    doubleClickCell(window, 0, 4);
    QCOMPARE(window->Edit1->text(), QStringLiteral("A@"));
    QCOMPARE(fixture.desktop.beeps, 2);
    // The user may type into the box too; double-clicks append to what is there.
    QTest::keyClicks(window->Edit1, QStringLiteral("xy"));
    doubleClickCell(window, 15, 15);
    QCOMPARE(window->Edit1->text(), QStringLiteral("A@xy") + QChar(0xFF));
}

// Supplies the rows for appendedCodes, which Qt Test pairs with this function by its name. Each
// expected text begins with the "ab" that the test puts in the box.
void TestCharMap::appendedCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter") << 65 << QStringLiteral("abA");
    QTest::newRow("tab") << 9 << QStringLiteral("ab\t");
    QTest::newRow("line feed") << 10 << QStringLiteral("ab\n");
    QTest::newRow("carriage return") << 13 << QStringLiteral("ab\r");
    QTest::newRow("code 31") << 31 << QStringLiteral("ab\x1f");
    QTest::newRow("undefined 0x81") << 0x81 << QStringLiteral("ab") + QChar(0x81);
    // The box's text ends at a code 0, so the box shows the same text as before.
    QTest::newRow("code 0") << 0 << QStringLiteral("ab");
}

void TestCharMap::appendedCodes()
{
    QFETCH(int, code);
    QFETCH(QString, expected);

    EditorFixture fixture;
    TForm3 *window = openCharMap(fixture.form.get());
    QVERIFY(window);
    window->Edit1->setText(QStringLiteral("ab"));
    window->StringGrid1->setCurrentCell(code / 16, code % 16);
    // The handler is called directly and works on the current cell, so no mouse event is needed.
    window->StringGrid1DblClick();
    QCOMPARE(window->Edit1->text(), expected);
    // Code 0 beeps as well, although the text shown does not change.
    QCOMPARE(fixture.desktop.beeps, 1);

    // Collecting goes on after it.
    window->StringGrid1->setCurrentCell(4, 2);
    // Row 4, column 2 is code 66. For code 0 this gives "abB", so the earlier zero must not stay
    // in the text and cut off what follows.
    window->StringGrid1DblClick();
    QCOMPARE(window->Edit1->text(), expected + QLatin1Char('B'));
}

void TestCharMap::copyPutsPlainTextOnClipboard()
{
    EditorFixture fixture;
    TForm3 *window = openCharMap(fixture.form.get());
    QVERIFY(window);
    doubleClickCell(window, 1, 4);
    doubleClickCell(window, 9, 14); // code 233, e acute
    // Other text is put on the clipboard first, so the checks below can only pass if the button
    // replaces it.
    QApplication::clipboard()->setText(QStringLiteral("something else"));

    QTest::mouseClick(window->CopyBtn, Qt::LeftButton);
    const QString collected = QStringLiteral("A") + QChar(0xE9);
    QCOMPARE(QApplication::clipboard()->text(), collected);
    QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    QCOMPARE(window->Edit1->text(), collected);
    QCOMPARE(window->Edit1->selectedText(), collected);
    QCOMPARE(QApplication::focusWidget(), window->Edit1);
    // Two beeps come from the double-clicks and the third from the copy button.
    QCOMPARE(fixture.desktop.beeps, 3);
}

void TestCharMap::fontListCopiedOnceInEveryWindow()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    const QStringList editorFonts = itemsOf(form->FontBox);
    QVERIFY(editorFonts.size() > 1);
    // Opening several windows would show a list that is filled twice or that grows from one window
    // to the next.
    for (int i = 0; i < 3; ++i) {
        TForm3 *window = openCharMap(form);
        QVERIFY(window);
        QCOMPARE(itemsOf(window->ComboBox1), editorFonts);
    }
}

void TestCharMap::emptyEditorFontKeepsWindowFont()
{
    EditorFixture fixture;
    fixture.form->FontBox->setEditText(QString());
    TForm3 *window = openCharMap(fixture.form.get());
    QVERIFY(window);
    QCOMPARE(window->ComboBox1->currentText(), QString());
    QCOMPARE(window->StringGrid1->font().family(), QStringLiteral("MS Sans Serif"));
}

void TestCharMap::pickingFontChangesOnlyThatWindow()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    TForm3 *first = openCharMap(form);
    TForm3 *second = openCharMap(form);
    QVERIFY(first && second);
    const QString editorFont = form->FontBox->currentText();
    const int picked = first->ComboBox1->findText(QStringLiteral("Liberation Serif"));
    QVERIFY(picked >= 0);

    first->ComboBox1->setCurrentIndex(picked);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand.
    emit first->ComboBox1->activated(picked);
    QCOMPARE(first->StringGrid1->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(first->Edit1->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(first->StringGrid1->font().pointSize(), 8);
    QCOMPARE(second->StringGrid1->font().family(), editorFont);
    QCOMPARE(second->Edit1->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form->FontBox->currentText(), editorFont);
}

void TestCharMap::typingInComboAppliesFirstKeystroke()
{
    EditorFixture fixture;
    TForm3 *window = openCharMap(fixture.form.get());
    QVERIFY(window);
    window->ComboBox1->lineEdit()->setFocus();
    // With all the text selected, the first key replaces the font name instead of adding to it.
    window->ComboBox1->lineEdit()->selectAll();

    QTest::keyClick(QApplication::focusWidget(), 'Z');
    // The focus widget is looked up again for each key. The first key moves the focus to the grid,
    // so this one goes there and the box still reads "Z".
    QTest::keyClick(QApplication::focusWidget(), 'q');
    QCOMPARE(window->ComboBox1->currentText(), QStringLiteral("Z"));
    QCOMPARE(window->StringGrid1->font().family(), QStringLiteral("Z"));
    QCOMPARE(window->Edit1->font().family(), QStringLiteral("Z"));
    QCOMPARE(QApplication::focusWidget(), window->StringGrid1);
}

void TestCharMap::closingHidesAndOwnerDestroys()
{
    ScriptedDesktop desktop;
    // The form is held here because the test destroys it midway. The desktop is declared before it
    // and so outlives it.
    auto form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // A QPointer turns null when its object is destroyed, which tells a window that is merely
    // hidden from one that is gone.
    QPointer<TForm3> first = openCharMap(form.get());
    QPointer<TForm3> second = openCharMap(form.get());
    QVERIFY(first && second);

    QVERIFY(first->close());
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    second->StringGrid1->setCurrentCell(4, 1);
    second->StringGrid1DblClick();
    QCOMPARE(second->Edit1->text(), QStringLiteral("A"));

    // The map windows are children of the form, so destroying it deletes both, the hidden one too.
    form.reset();
    QVERIFY(!first);
    QVERIFY(!second);
}

// Supplies main with a QApplication and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestCharMap)
#include "tst_charmap.moc"
