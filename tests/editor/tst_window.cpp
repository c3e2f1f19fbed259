// The editor window as it opens: title, size, menus, toolbar, status bar and start-up.
#include "colorgrid.h"
#include "document.h"
#include "editorfixture.h"
#include "headercontrol.h"
#include "richedit.h"
#include "statusbar.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace
{

// Each item as "Caption|Shortcut", separators as "-".
QStringList describe(const QMenu *menu)
{
    // An item without a shortcut still gets the bar, as in "&New|". The ampersands stay in, so a
    // comparison covers the access keys too.
    QStringList items;
    for (const QAction *action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text() + "|" + action->shortcut().toString());
    return items;
}

} // namespace

// The tests look at the window as EditorFixture delivers it, already shown. A document for the
// command line is passed to the fixture's constructor, so whatever happens while opening it is
// over and recorded before the first check.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void startsUntitledWithTheDocumentFont()
    {
        EditorFixture f;
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Inkbrook by Tamsweld - Untitled"));
        QCOMPARE(f.form->Doc->CurrentFile, QStringLiteral("Untitled"));
        QCOMPARE(f.form->FontBox->currentText(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(f.form->FontSize->currentText(), QStringLiteral("8"));
        QCOMPARE(f.edit()->toPlainText(), QString());
        QVERIFY(f.edit()->hasFocus());
        QVERIFY(!f.edit()->WordWrap());
        QCOMPARE(f.panel(0), QStringLiteral("Rich"));
        QCOMPARE(f.panel(1), QStringLiteral("Insert"));
        // At the start the modified panel holds a space, while the line count is empty until
        // something first sets it.
        QCOMPARE(f.panel(2), QStringLiteral(" "));
        QCOMPARE(f.panel(3), QString());
        QVERIFY(f.desktop.errors.isEmpty());
    }

    void clientAreaHasTheDesignedSize()
    {
        EditorFixture f;
        QCOMPARE(f.form->centralWidget()->width(), 546);
        // The height of the menu bar depends on the style and font, so it is taken off and only
        // the area below it is compared with a fixed number.
        const int client = f.form->height() - f.form->menuBar()->height();
        QCOMPARE(client, 354);
        QCOMPARE(f.form->ToolBar1->height(), 28);
        QCOMPARE(f.form->HeaderControl1->height(), 18);
        QCOMPARE(f.form->ToolBar2->height(), 22);
        QCOMPARE(f.form->StatusBar1->height(), 19);
        QCOMPARE(f.form->ColorGrid1->size(), QSize(544, 18));
    }

    void menusHoldTheCommandTable()
    {
        EditorFixture f;
        const QList<QAction *> menus = f.form->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        // New and Open show no shortcut here, though Ctrl+O does run Open, as ctrlORunsOpen
        // checks.
        QCOMPARE(describe(menus[0]->menu()),
                 QStringList({"&New|", "&Open|", "&Save|Ctrl+S", "Save &As...|", "-",
                              "&Print|Ctrl+P", "-", "E&xit|"}));
        QCOMPARE(
            describe(menus[1]->menu()),
            QStringList({"C&ut|Ctrl+X", "&Copy|Ctrl+C", "&Paste|Ctrl+V", "&Select All|Ctrl+A", "-",
                         "&Find|Ctrl+F", "-", "CharMap|Ctrl+M", "&Wordwrap|", "Text F&ormat|"}));
        // The captions are compared exactly, including the four leading spaces of the last one.
        QCOMPARE(describe(menus[2]->menu()),
                 QStringList({"Help me !|F1", "-", "    -=[abOut]=-|"}));
        QCOMPARE(describe(f.form->PopupMenu1),
                 QStringList({"Cut|", "Copy|", "Paste|", "Delete|", "-", "Select All|", "-",
                              "CharMap|Ctrl+M"}));
        QVERIFY(f.form->Wordwrap1->isCheckable());
        QVERIFY(!f.form->Wordwrap1->isChecked());
    }

    // Buttons are 27 pixels wide, so neighbours in a group are 27 apart: New at 0, Open at 27,
    // Save at 54. Save ends at 81 and Print starts at 89, which leaves a gap of 8 between groups.
    // The last button ends at 519 + 27 = 546, exactly the width of the client area.
    void toolbarItemsStandAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("new") << "NewButton" << 0 << "New";
        QTest::newRow("open") << "OpenButton" << 27 << "Open";
        QTest::newRow("save") << "SaveButton" << 54 << "Save";
        QTest::newRow("print") << "PrintButton" << 89 << "Print";
        QTest::newRow("find") << "FindButton" << 124 << "Find";
        QTest::newRow("cut") << "CutButton" << 159 << "Cut";
        QTest::newRow("copy") << "CopyButton" << 186 << "Copy";
        QTest::newRow("paste") << "PasteButton" << 213 << "Paste";
        QTest::newRow("font") << "FontBox" << 249 << "Font Name";
        QTest::newRow("size") << "FontSize" << 402 << "Font Size";
        QTest::newRow("bold") << "BoldButton" << 465 << "Bold";
        QTest::newRow("italic") << "ItalicButton" << 492 << "Italic";
        QTest::newRow("underline") << "UnderlineButton" << 519 << "Underline";
    }
    void toolbarItemsStandAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(int, x);
        QFETCH(QString, tooltip);
        EditorFixture f;
        // Finds the item by its object name, so renaming a widget breaks this test. The check that
        // follows ends the test before a null pointer is used.
        auto *item = f.form->ToolBar1->findChild<QWidget *>(name);
        QVERIFY(item);
        // mapTo gives the place within the toolbar even when the item sits inside another widget
        // there.
        QCOMPARE(item->mapTo(f.form->ToolBar1, QPoint(0, 0)).x(), x);
        QCOMPARE(item->toolTip(), tooltip);
        // The font and size boxes are not tool buttons, so for them only place and tooltip are
        // checked.
        if (auto *button = qobject_cast<QToolButton *>(item)) {
            QCOMPARE(button->size(), QSize(27, 24));
            QVERIFY(!button->icon().isNull());
        }
    }

    void fontBoxesListFontsAndSizes()
    {
        EditorFixture f;
        QStringList fonts;
        for (int i = 0; i < f.form->FontBox->count(); ++i)
            fonts << f.form->FontBox->itemText(i);
        QVERIFY(!fonts.isEmpty());
        QStringList sorted = fonts;
        sorted.sort(Qt::CaseInsensitive);
        // The list must equal its own sorted copy, which means that the box already lists the
        // fonts in order, whatever fonts the system has.
        QCOMPARE(fonts, sorted);
        // A set drops duplicates, so equal sizes mean that no font is listed twice.
        QCOMPARE(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size());
        QCOMPARE(f.form->FontSize->count(), 25);
        // The last of the 25 entries.
        QCOMPARE(f.form->FontSize->itemText(24), QStringLiteral("128"));
    }

    void statusBarHasFourPanels()
    {
        EditorFixture f;
        QCOMPARE(f.form->StatusBar1->toolTip(), QStringLiteral("Status eh !"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.form->StatusBar1->panel(i)->width(), 60);
        // The three fixed panels take 180 pixels and the fourth gets the rest. The limit of 200
        // leaves room for borders.
        QVERIFY(f.form->StatusBar1->panel(3)->width() > 200);
    }

    void tabIsTypedIntoTheDocument()
    {
        EditorFixture f;
        // Qt would normally use Tab to move the focus to the next widget, so both the character
        // and the focus are checked.
        QTest::keyClick(f.edit(), Qt::Key_Tab);
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("\t"));
        QVERIFY(f.edit()->hasFocus());
    }

    void shortcutRunsItsCommandAndNeverReachesTheDocument()
    {
        EditorFixture f;
        const QString path = f.writeFile("notes.txt", "abc");
        f.form->OpenFile(path);
        f.type("x");
        QTest::keyClick(f.edit(), Qt::Key_S, Qt::ControlModifier);
        // The file and the document must both read "xabc": the command has run, and its S has not
        // been typed as well.
        QCOMPARE(f.readFile(path), QByteArray("xabc"));
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("xabc"));
        // Help is checked by its recorded message; like Ctrl+S, the key must leave the text alone.
        QTest::keyClick(f.edit(), Qt::Key_F1);
        QCOMPARE(f.desktop.informations.size(), 1);
        QVERIFY(f.desktop.informations[0].contains("Ctrl+F"));
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("xabc"));
    }

    void ctrlORunsOpen()
    {
        EditorFixture f;
        const QString path = f.writeFile("a.txt", "from disk");
        f.desktop.openNames << path;
        // The menu shows no shortcut for Open, so the recorded dialog is the proof that the key
        // works.
        QTest::keyClick(f.edit(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.desktop.dialogs, QStringList{"open"});
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("from disk"));
    }

    void commandLineDocumentIsOpenedAtShow()
    {
        // The file must exist before the fixture is built, because the window opens it on showing,
        // so the test needs a folder of its own. The space in the name checks that the path is
        // taken whole.
        QTemporaryDir dir;
        const QString path = dir.filePath("my notes.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("line one\r\nline two\r\n");
        // Flushes the buffered text, so the editor finds the whole file.
        file.close();
        EditorFixture f(path);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Inkbrook by Tamsweld - my notes.txt"));
        QCOMPARE(f.panel(3), QStringLiteral("Lines: 2"));
        QCOMPARE(f.panel(0), QStringLiteral("Plain"));
    }

    void missingCommandLineDocumentIsReportedAndTheWindowOpensEmpty()
    {
        EditorFixture f(QStringLiteral("/nonexistent/folder/gone.txt"));
        // The error came up while the fixture was being built, and the window still has to open,
        // untitled and empty.
        QCOMPARE(f.desktop.errors.size(), 1);
        QVERIFY(f.desktop.errors[0].endsWith("|Cannot open file /nonexistent/folder/gone.txt."));
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Inkbrook by Tamsweld - Untitled"));
        QCOMPARE(f.edit()->toPlainText(), QString());
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
