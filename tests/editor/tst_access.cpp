// What assistive tools read of the windows, the window icon, and the pictures on a dark
// palette.
#include "colorgrid.h"
#include "editorfixture.h"
#include "formatdocument.h"
#include "richedit.h"
#include "statusbar.h"
#include "tform3.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace
{

// Stops the test program when Qt has no interface for the object, so callers use the result
// without a null check. Qt keeps the interface in its own cache, so nobody here deletes it.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

QString nameOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

QString descriptionOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Description);
}

// The names of the labels that assistive tools find for the control.
QString labelOf(QObject *object)
{
    // Joining every label found, rather than taking the first, makes a wrong count visible: no
    // label gives an empty string, and two labels "Font" give "Font|Font", so neither equals the
    // expected name.
    QStringList labels;
    for (const auto &relation : accessible(object)->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    return labels.join('|');
}

// Setting a colour without naming a group sets it for the active, inactive and disabled groups
// alike. Roles not set here keep the default of an empty QPalette.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, Qt::white);
    return dark;
}

// The share of the picture's visible pixels that stand out from the background.
double contrastingShare(const QImage &picture, const QColor &background)
{
    int visible = 0;
    int contrasting = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Pixels less than half opaque count neither way, so the empty area around a figure
            // and its faint edges do not change the share.
            if (qAlpha(pixel) < 128)
                continue;
            ++visible;
            // The measure is the difference in grey level, not in hue. On a face of grey 53 a
            // white pixel differs by 202 and counts, while a black one differs by 53 and does not.
            if (qAbs(qGray(pixel) - qGray(background.rgb())) > 100)
                ++contrasting;
        }
    }
    // The test for zero also guards the division. The cast must come before the division, as two
    // ints would give 0 for any share below 1.
    return visible ? double(contrasting) / visible : 1; // a blank picture hides nothing
}

} // namespace

// Each test builds its own EditorFixture, so no text or selection carries over from one to the
// next. Qt Test runs a slot ending in _data first and then its partner once for each row.
class TestAccess : public QObject
{
    Q_OBJECT
private slots:
    void toolbarButtonsAreNamedAndDescribed_data();
    void toolbarButtonsAreNamedAndDescribed();
    void styleButtonsReportTheirState();
    void fontBoxesAreNamed();
    void colourStripNamesEachCell();
    void colourStripMarksTheCurrentCell();
    void statusPanelsSayWhatTheyShow();
    void characterMapGridNamesEachCode();
    void windowHasTheProgramIcon();
    void picturesStandOutOnTheirPalette_data();
    void picturesStandOutOnTheirPalette();
};

void TestAccess::toolbarButtonsAreNamedAndDescribed_data()
{
    // The columns must exist before the first row, and each row must supply its values in the same
    // order and of the same types. The role is held as an int, so the rows cast it.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // The style buttons are toggles, which Qt reports as check boxes.
    QTest::addColumn<int>("role");
    // clang-format off
    QTest::newRow("new") << "NewButton" << "New" << "" << int(QAccessible::Button);
    QTest::newRow("open") << "OpenButton" << "Open" << "Ctrl+O" << int(QAccessible::Button);
    QTest::newRow("save") << "SaveButton" << "Save" << "Ctrl+S" << int(QAccessible::Button);
    QTest::newRow("print") << "PrintButton" << "Print" << "Ctrl+P" << int(QAccessible::Button);
    QTest::newRow("find") << "FindButton" << "Find" << "Ctrl+F" << int(QAccessible::Button);
    QTest::newRow("cut") << "CutButton" << "Cut" << "Ctrl+X" << int(QAccessible::Button);
    QTest::newRow("copy") << "CopyButton" << "Copy" << "Ctrl+C" << int(QAccessible::Button);
    QTest::newRow("paste") << "PasteButton" << "Paste" << "Ctrl+V" << int(QAccessible::Button);
    QTest::newRow("bold") << "BoldButton" << "Bold" << "Ctrl+B" << int(QAccessible::CheckBox);
    QTest::newRow("italic") << "ItalicButton" << "Italic" << "Ctrl+I" << int(QAccessible::CheckBox);
    QTest::newRow("underline") << "UnderlineButton" << "Underline" << "Ctrl+U" << int(QAccessible::CheckBox);
    // clang-format on
}

void TestAccess::toolbarButtonsAreNamedAndDescribed()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(int, role);
    EditorFixture f;
    // The lookup goes by object name, so the first value of a row must match the widget's
    // objectName exactly. Without a match the result is null and the check below ends the row.
    auto *widget = f.form->findChild<QToolButton *>(button);
    QVERIFY(widget);
    QCOMPARE(nameOf(widget), name);
    QCOMPARE(widget->toolTip(), name);
    const QString description = descriptionOf(widget);
    // The description has to say more than the name, so one that merely repeats it fails.
    QVERIFY(description.size() > name.size());
    // A row with an empty key, such as "new", skips the shortcut check. The description itself is
    // printed on failure.
    QVERIFY2(key.isEmpty() || description.contains(key), qPrintable(description));
    QCOMPARE(int(accessible(widget)->role()), role);
}

void TestAccess::styleButtonsReportTheirState()
{
    EditorFixture f;
    // The first run fills positions 0 to 3, so a selection from 1 lies in the bold text and one
    // from 5 lies in the plain text.
    FormatDocument::fill(f.edit(), {{"bold", FormatDocument::bold()}, {"plain", {}}});
    FormatDocument::select(f.edit(), 1, 2);
    // The state is a copy taken at this moment. After the selection moves it must be asked for
    // again, as the last check does.
    QAccessible::State bold = accessible(f.form->BoldButton)->state();
    QVERIFY(bold.checkable);
    QVERIFY(bold.checked);
    QVERIFY(!accessible(f.form->ItalicButton)->state().checked);
    FormatDocument::select(f.edit(), 5, 6);
    QVERIFY(!accessible(f.form->BoldButton)->state().checked);
}

void TestAccess::fontBoxesAreNamed()
{
    // The name is checked by two routes: through the label related to each box, and through the
    // box's own accessibleName. Either could be lost while the other still works.
    EditorFixture f;
    QCOMPARE(labelOf(f.form->FontBox), QStringLiteral("Font"));
    QCOMPARE(labelOf(f.form->FontSize), QStringLiteral("Font Size"));
    QCOMPARE(f.form->FontBox->accessibleName(), QStringLiteral("Font"));
    QCOMPARE(f.form->FontSize->accessibleName(), QStringLiteral("Font Size"));
    QCOMPARE(accessible(f.form->FontBox)->role(), QAccessible::ComboBox);
    QVERIFY(descriptionOf(f.form->FontBox).contains("Ctrl+Shift+F"));
    QVERIFY(descriptionOf(f.form->FontSize).contains("Ctrl+Shift+P"));
    // Their value stays what they show.
    QCOMPARE(accessible(f.form->FontSize)->text(QAccessible::Value), QStringLiteral("8"));
}

void TestAccess::colourStripNamesEachCell()
{
    EditorFixture f;
    TColorGrid *strip = f.form->ColorGrid1;
    QAccessibleInterface *interface = accessible(strip);
    QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("Text Color"));
    QVERIFY(interface->text(QAccessible::Description).contains("Ctrl+Shift+C"));
    QCOMPARE(interface->childCount(), 16);
    // The order is that of the cells from left to right, and the index matters elsewhere: Gray is
    // cell 8 and Red is cell 9.
    const QStringList names = {"Black", "Maroon",  "Green", "Olive", "Navy", "Purple",
                               "Teal",  "Silver",  "Gray",  "Red",   "Lime", "Yellow",
                               "Blue",  "Fuchsia", "Aqua",  "White"};
    for (int i = 0; i < 16; ++i) {
        QAccessibleInterface *cell = interface->child(i);
        QVERIFY(cell && cell->isValid());
        QCOMPARE(cell->text(QAccessible::Name), names[i]);
        QCOMPARE(cell->role(), QAccessible::RadioButton);
        // Parent and child are compared as pointers, so walking down to a cell and back up must
        // give the very same interface. The index lookup must likewise undo child(i).
        QCOMPARE(cell->parent(), interface);
        QCOMPARE(interface->indexOfChild(cell), i);
        // The cells lie in one row, each 34 wide and 18 high, so cell 2 starts at x 68 within the
        // strip. Accessible rectangles are in screen coordinates, hence mapToGlobal.
        const QRect area(strip->mapToGlobal(QPoint(i * 34, 0)), QSize(34, 18));
        QCOMPARE(cell->rect(), area);
        // The centre is used because it lies well inside the cell, away from the border with its
        // neighbour.
        QCOMPARE(interface->childAt(area.center().x(), area.center().y()), cell);
    }
    QCOMPARE(interface->child(9)->text(QAccessible::Description),
             QStringLiteral("Red 255, green 0, blue 0"));
    // One past the last cell must give null rather than a stray interface.
    QCOMPARE(interface->child(16), nullptr);
}

void TestAccess::colourStripMarksTheCurrentCell()
{
    EditorFixture f;
    QAccessibleInterface *interface = accessible(f.form->ColorGrid1);
    FormatDocument::fill(f.edit(), {{"gray", FormatDocument::coloured(QColor(128, 128, 128))},
                                    {"odd", FormatDocument::coloured(QColor(192, 220, 192))}});
    FormatDocument::select(f.edit(), 1, 2);
    for (int i = 0; i < 16; ++i) {
        QVERIFY(interface->child(i)->state().checkable);
        // Grey 128, 128, 128 is cell 8. Comparing with i == 8 also proves that the other fifteen
        // cells are unmarked.
        QCOMPARE(interface->child(i)->state().checked, i == 8);
    }

    FormatDocument::select(f.edit(), 5, 6); // a colour that no cell holds
    for (int i = 0; i < 16; ++i)
        QVERIFY(!interface->child(i)->state().checked);
}

void TestAccess::statusPanelsSayWhatTheyShow()
{
    EditorFixture f;
    TStatusBar *bar = f.form->StatusBar1;
    QCOMPARE(nameOf(bar->panel(0)), QStringLiteral("Format: Rich"));
    QCOMPARE(nameOf(bar->panel(1)), QStringLiteral("Typing: Insert"));
    QCOMPARE(nameOf(bar->panel(2)), QStringLiteral("Changes: none"));
    QCOMPARE(nameOf(bar->panel(3)), QStringLiteral("Lines: none"));
    f.type("ab"); // the line count is taken as a key is pressed, before it is typed
    // The key switches the typing mode, so the name of panel 1 is read after it. The other two
    // changes come from the text typed before.
    QTest::keyClick(f.edit(), Qt::Key_Insert);
    QCOMPARE(nameOf(bar->panel(1)), QStringLiteral("Typing: Overwrite"));
    QCOMPARE(nameOf(bar->panel(2)), QStringLiteral("Changes: Modified"));
    QCOMPARE(nameOf(bar->panel(3)), QStringLiteral("Lines: 1"));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(descriptionOf(bar->panel(i)).size() > 10, qPrintable(QString::number(i)));
    // What the panels show is unchanged.
    QCOMPARE(f.panel(2), QStringLiteral("Modified"));
    // This panel's text already starts with "Lines:", so it equals the accessible name, whereas
    // panel 2 shows "Modified" and is named "Changes: Modified".
    QCOMPARE(f.panel(3), QStringLiteral("Lines: 1"));
}

void TestAccess::characterMapGridNamesEachCode()
{
    EditorFixture f;
    f.form->CharMap1Click();
    // The character map is searched for by type below the main form, so it has to be a descendant
    // of the form once the click has been handled.
    auto *charMap = f.form->findChild<TForm3 *>();
    QVERIFY(charMap);
    QAccessibleInterface *grid = accessible(charMap->StringGrid1);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Characters"));
    QVERIFY(!grid->text(QAccessible::Description).isEmpty());
    QAccessibleTableInterface *table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 16);
    QCOMPARE(table->columnCount(), 16);
    // The code of a cell is row times 16 plus column, so row 4, column 1 gives 65, the letter A.
    QCOMPARE(table->cellAt(4, 1)->text(QAccessible::Name), QStringLiteral("Code 65: A"));
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Code 0"));
    QCOMPARE(table->cellAt(0, 9)->text(QAccessible::Name), QStringLiteral("Code 9"));
    // Codes 0, 9 and 32 have no visible character, so their names stop after the number.
    QCOMPARE(table->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("Code 32"));
    // Row 8, column 0 is code 128, which stands for the euro sign here and not for the Unicode
    // character with that number.
    QCOMPARE(table->cellAt(8, 0)->text(QAccessible::Name), QStringLiteral("Code 128: \u20AC"));
    // The cells still hold their one character.
    QCOMPARE(charMap->StringGrid1->item(4, 1)->text(), QStringLiteral("A"));
}

void TestAccess::windowHasTheProgramIcon()
{
    EditorFixture f;
    const QIcon icon = f.form->windowIcon();
    QVERIFY(!icon.isNull());
    for (int size : {16, 32, 48, 64, 128, 256})
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                 qPrintable(QString::number(size)));
    const QImage large = icon.pixmap(QSize(256, 256)).toImage();
    // QIcon does not enlarge a picture beyond its stored size, so a full 256 by 256 result shows
    // that a picture that large is present.
    QCOMPARE(large.size(), QSize(256, 256));
    f.form->CharMap1Click();
    // Equal cache keys mean that both windows share one icon, not two that merely look alike.
    QCOMPARE(f.form->findChild<TForm3 *>()->windowIcon().cacheKey(), icon.cacheKey());
}

void TestAccess::picturesStandOutOnTheirPalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void TestAccess::picturesStandOutOnTheirPalette()
{
    QFETCH(bool, dark);
    // The palette belongs to the whole application and outlives the fixture, so it is kept here to
    // be put back for what runs later.
    const QPalette original = QApplication::palette();
    if (dark)
        QApplication::setPalette(darkPalette());
    {
        // The form is built after the palette is set, so its pictures are made under that palette.
        // The inner block destroys the form before the original palette returns.
        EditorFixture f;
        const QColor face = f.form->palette().color(QPalette::Button);
        // Confirms that the row really tests what it claims: the dark face has grey 53, below 100,
        // while the light row needs a face of 100 or more.
        QCOMPARE(qGray(face.rgb()) < 100, dark);
        for (QToolButton *button :
             {f.form->BoldButton, f.form->ItalicButton, f.form->UnderlineButton}) {
            // The glyphs of the style buttons are held to a share above 0.9, far stricter than the
            // 0.25 for the image list below.
            const QImage glyph = button->icon().pixmap(16, 16).toImage();
            QVERIFY2(contrastingShare(glyph, face) > 0.9, qPrintable(button->objectName()));
        }
        // Every other picture, the banner's figure included, stands out in good part.
        for (int i = 0; i < f.form->ImageList1.Count(); ++i)
            QVERIFY2(contrastingShare(f.form->ImageList1.image(i), face) > 0.25,
                     qPrintable(QString::number(i)));
    }
    QApplication::setPalette(original);
}

// Supplies main with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAccess)
#include "tst_access.moc"
