/*
 * Checks the colour strip with real mouse events on its cells and then reads the colours of the
 * document's characters. The fixture's document is "auto " without a colour followed by "red" in
 * red, and each test selects part of it before using the strip. A left press applies the
 * foreground cell that was current before it and the release applies the new one, so several tests
 * check the text between the two. Right and middle buttons only move the background mark and leave
 * the text alone.
 */
#include "colorgrid.h"
#include "editorfixture.h"
#include "formatdocument.h"
#include "richedit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace FormatDocument;

namespace
{

// The strip is 544 pixels wide: 34 for each cell.
QPoint cellCentre(int cell)
{
    // Cell 2 covers x from 68 to 101, and its centre is 2 * 34 + 17 = 85.
    return QPoint(cell * 34 + 17, 9);
}

QPoint at(int x)
{
    return QPoint(x, 9);
}

// The explicit colour of the character, or an invalid one when it has the automatic colour.
QColor colourAt(const TRichEdit *edit, int position)
{
    const QTextCharFormat format = formatAt(edit, position);
    // A character without a foreground still returns a brush, and its colour is black. Only the
    // property shows whether black was set or the colour is automatic.
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : QColor();
}

void verifyColour(const TRichEdit *edit, int from, int to, const QColor &expected)
{
    // The character at to is not included, so the bounds match those of a selection.
    for (int i = from; i < to; ++i)
        QCOMPARE(colourAt(edit, i), expected);
}

} // namespace

class TestColorStrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pressAppliesOldColourReleaseNewOne();
    void drag_data();
    void drag();
    void rightAndMiddleButtonsMarkBackground();
    void withoutForegroundCell();
    void caretColourAppliesToTypedText();

private:
    std::unique_ptr<EditorFixture> f;
    TColorGrid *strip = nullptr;
};

void TestColorStrip::init()
{
    f = std::make_unique<EditorFixture>();
    strip = f->form->ColorGrid1;
    // Characters 0 to 4 have the automatic colour and 5 to 7 are red.
    fill(f->edit(), {{"auto ", {}}, {"red", coloured(Qt::red)}});
    // The focus starts elsewhere: the strip hands it to the document.
    f->form->FontSize->lineEdit()->setFocus();
}

void TestColorStrip::cleanup()
{
    f.reset();
}

void TestColorStrip::pressAppliesOldColourReleaseNewOne()
{
    select(f->edit(), 0, 5);
    QCOMPARE(strip->ForegroundIndex(), 0);

    QTest::mousePress(strip, Qt::LeftButton, {}, cellCentre(2));
    QCOMPARE(strip->ForegroundIndex(), 2);
    // The press has moved the foreground cell to 2, but the text got the colour of cell 0, the
    // cell before the press.
    verifyColour(f->edit(), 0, 5, QColor(0, 0, 0)); // explicit black, not automatic
    QCOMPARE(QApplication::focusWidget(), f->edit());

    QTest::mouseRelease(strip, Qt::LeftButton, {}, cellCentre(2));
    verifyColour(f->edit(), 0, 5, QColor(0, 128, 0));
    // The characters after the selection keep their red.
    verifyColour(f->edit(), 5, 8, QColor(255, 0, 0));
    QCOMPARE(strip->focusPolicy(), Qt::NoFocus);
    QCOMPARE(QApplication::focusWidget(), f->edit());
}

void TestColorStrip::drag_data()
{
    QTest::addColumn<int>("pressCell");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QColor>("colour");
    // The moves are x positions and the cell is where the drag must end. 80, 150 and 187 lie in
    // cells 2, 4 and 5, as cell 5 covers 170 to 203.
    QTest::newRow("to purple") << 2 << QList<int>{80, 150, 187} << 5 << QColor(128, 0, 128);
    // 700 is beyond the strip's 544 pixels, and the drag stays on the last cell.
    QTest::newRow("past the right end") << 2 << QList<int>{300, 700} << 15 << QColor(Qt::white);
    // A negative x stays on cell 0, whose colour is applied as explicit black.
    QTest::newRow("past the left end") << 5 << QList<int>{100, -40} << 0 << QColor(0, 0, 0);
    // Cell 15 covers 510 to 543, so the last pixel still belongs to it.
    QTest::newRow("last pixel") << 0 << QList<int>{543} << 15 << QColor(Qt::white);
    // 400 leads to cell 11 and 320 back to cell 9, so a drag that returns still ends with the
    // pressed cell's colour.
    QTest::newRow("back to the start cell") << 9 << QList<int>{400, 320} << 9 << QColor(Qt::red);
}

void TestColorStrip::drag()
{
    QFETCH(int, pressCell);
    QFETCH(QList<int>, moves);
    QFETCH(int, cell);
    QFETCH(QColor, colour);
    select(f->edit(), 0, 5);

    QTest::mousePress(strip, Qt::LeftButton, {}, cellCentre(pressCell));
    for (int x : moves)
        QTest::mouseMove(strip, at(x));
    // The foreground cell follows the mouse during the drag, before the button is released.
    QCOMPARE(strip->ForegroundIndex(), cell);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, at(moves.constLast()));

    QCOMPARE(strip->ForegroundIndex(), cell);
    verifyColour(f->edit(), 0, 5, colour);
    QCOMPARE(strip->cellMark(cell), QStringLiteral("FG"));
}

void TestColorStrip::rightAndMiddleButtonsMarkBackground()
{
    select(f->edit(), 0, 8); // ends in red text: the foreground cell is red's
    QCOMPARE(strip->ForegroundIndex(), 9);
    QVERIFY(!strip->BackgroundEnabled());

    QTest::mousePress(strip, Qt::RightButton, {}, cellCentre(3));
    QVERIFY(strip->BackgroundEnabled());
    QCOMPARE(strip->BackgroundIndex(), 3);
    QCOMPARE(strip->ForegroundIndex(), 9);
    // A background press applies no colour; the whole selection was not red before, so this looks
    // at the colours after the fill helper.
    verifyColour(f->edit(), 0, 8, QColor(Qt::red));
    QCOMPARE(QApplication::focusWidget(), f->edit());
    QTest::mouseRelease(strip, Qt::RightButton, {}, cellCentre(3));
    QCOMPARE(strip->cellMark(3), QStringLiteral("BG"));
    QCOMPARE(strip->cellMark(9), QStringLiteral("FG"));
    QCOMPARE(strip->ForegroundIndex(), 9);

    QTest::mouseClick(strip, Qt::MiddleButton, {}, cellCentre(9));
    QCOMPARE(strip->BackgroundIndex(), 9);
    // One cell that is both foreground and background shows a combined mark, and the old
    // background cell loses its own.
    QCOMPARE(strip->cellMark(9), QStringLiteral("FB"));
    QCOMPARE(strip->cellMark(3), QString());

    // A left click moves only the foreground cell; the background mark stays on.
    QTest::mouseClick(strip, Qt::LeftButton, {}, cellCentre(12));
    QCOMPARE(strip->cellMark(9), QStringLiteral("BG"));
    QCOMPARE(strip->cellMark(12), QStringLiteral("FG"));
    verifyColour(f->edit(), 0, 8, QColor(0, 0, 255));
}

void TestColorStrip::withoutForegroundCell()
{
    // No cell has this colour, so the strip shows no foreground cell at all and the index is -1.
    fill(f->edit(), {{"sage", coloured(QColor(192, 220, 192))}});
    select(f->edit(), 0, 4);
    QCOMPARE(strip->ForegroundIndex(), -1);
    QCOMPARE(strip->cellMark(0), QString());

    QTest::mouseClick(strip, Qt::RightButton, {}, cellCentre(6));
    verifyColour(f->edit(), 0, 4, QColor(192, 220, 192));
    QCOMPARE(strip->ForegroundIndex(), -1);
    QCOMPARE(QApplication::focusWidget(), f->edit());

    QTest::mousePress(strip, Qt::LeftButton, {}, cellCentre(6));
    // With no foreground cell before the press there is no old colour to apply, so the text
    // changes only on release.
    verifyColour(f->edit(), 0, 4, QColor(192, 220, 192));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, cellCentre(6));
    verifyColour(f->edit(), 0, 4, QColor(0, 128, 128));
}

void TestColorStrip::caretColourAppliesToTypedText()
{
    // With no selection the colour applies to what is typed next. "au" and "to " keep the
    // automatic colour, and only the two new characters between them turn navy.
    select(f->edit(), 2, 2);
    QTest::mouseClick(strip, Qt::LeftButton, {}, cellCentre(4));
    f->type(QStringLiteral("nn"));
    verifyColour(f->edit(), 2, 4, QColor(0, 0, 128));
    verifyColour(f->edit(), 0, 2, QColor());
    verifyColour(f->edit(), 4, 7, QColor());
    QCOMPARE(strip->ForegroundIndex(), 4);
}

QTEST_MAIN(TestColorStrip)
#include "tst_colorstrip.moc"
