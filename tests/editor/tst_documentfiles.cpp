// New, Open, Save, Save As and the unsaved-changes question.
#include "editorfixture.h"
#include "filenames.h"
#include "globals.h"
#include "richedit.h"

#include <QDir>
#include <QTest>

using Answer = Desktop::Answer;

class TestDocumentFiles : public QObject
{
    Q_OBJECT

private slots:
    void formatFollowsTheExactExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rich");
        QTest::newRow("rtf") << "/a/letter.rtf" << true;
        QTest::newRow("only the extension") << ".rtf" << true;
        QTest::newRow("upper case") << "/a/REPORT.RTF" << false;
        QTest::newRow("mixed case") << "x.Rtf" << false;
        QTest::newRow("txt") << "x.txt" << false;
        QTest::newRow("double") << "x.rtf.txt" << false;
        QTest::newRow("none") << "/a/memo" << false;
        QTest::newRow("dot in the folder") << "/a/b.rtf/memo" << false;
    }
    void formatFollowsTheExactExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, rich);
        QCOMPARE(FileNames::isRichText(name), rich);
    }

    void unmodifiedDocumentIsReplacedWithoutAQuestion()
    {
        EditorFixture f;
        const QString path = f.writeFile("a.txt", "text");
        f.desktop.openNames << path;
        f.form->Open1Click();
        f.form->New1Click();
        QVERIFY(f.desktop.questions.isEmpty());
        QVERIFY(f.desktop.sounds.isEmpty());
        QCOMPARE(f.edit()->toPlainText(), QString());
        QCOMPARE(f.form->windowTitle(), TitlePrefix + Untitled);
    }

    void newAfterYesSavesToTheDocumentsFileFirst()
    {
        EditorFixture f;
        const QString path = f.writeFile("notes.txt", "old\r\n");
        f.form->OpenFile(path);
        f.type("new ");
        f.desktop.answers << Answer::Yes;
        f.form->New1Click();
        QCOMPARE(f.desktop.sounds, QStringList{"SystemQuestion"});
        QCOMPARE(f.desktop.questions, QStringList{"Save changes to notes.txt ?"});
        QCOMPARE(f.readFile(path), QByteArray("new old\r\n"));
        QCOMPARE(f.edit()->toPlainText(), QString());
        QVERIFY(!f.edit()->Modified());
        QCOMPARE(f.panel(0), QStringLiteral("Plain")); // New keeps the format
    }

    void newAfterNoDiscards()
    {
        EditorFixture f;
        f.type("draft");
        f.desktop.answers << Answer::No;
        f.form->New1Click();
        QCOMPARE(f.desktop.questions, QStringList{"Save changes to Untitled ?"});
        QCOMPARE(f.edit()->toPlainText(), QString());
        QVERIFY(f.desktop.dialogs.isEmpty());
    }

    void untitledSavedThroughTheDialogBeforeNew()
    {
        EditorFixture f;
        f.type("draft");
        f.desktop.answers << Answer::Yes;
        f.desktop.saveNames << f.path("kept.txt");
        f.form->New1Click();
        QCOMPARE(f.readFile(f.path("kept.txt")), QByteArray("draft"));
        QCOMPARE(f.edit()->toPlainText(), QString());
        QCOMPARE(f.form->windowTitle(), TitlePrefix + Untitled);
        QVERIFY(f.edit()->PlainText);
    }

    void cancelledSaveDialogKeepsTheDocument()
    {
        // Yes with no file to save to must neither save nor discard the document.
        EditorFixture f;
        f.type("draft");
        f.desktop.answers << Answer::Yes << Answer::Yes;
        f.desktop.saveNames << std::nullopt << std::nullopt;
        f.form->New1Click();
        f.form->Open1Click();
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("draft"));
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.desktop.dialogs, QStringList({"save", "save"}));
        QVERIFY(QDir(f.folder.path()).isEmpty());
    }

    void openCancelledByTheQuestionShowsNoDialog()
    {
        EditorFixture f;
        f.type("draft");
        f.desktop.answers << Answer::Cancel;
        f.form->Open1Click();
        QVERIFY(f.desktop.dialogs.isEmpty());
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("draft"));
        QCOMPARE(f.panel(2), QStringLiteral("Modified"));
    }

    void openShowsTheFileAndItsLineCount()
    {
        EditorFixture f;
        const QString path = f.writeFile("log.log", "a\nb\nc\n");
        f.type("x");
        f.desktop.answers << Answer::No;
        f.desktop.openNames << path;
        f.form->Open1Click();
        const Desktop::FileDialog &dialog = f.desktop.fileDialogs.at(0);
        QCOMPARE(dialog.filters.size(), 5);
        QVERIFY(dialog.filters[0].startsWith("All Formats (*.rtf;*.log;*.txt)|"));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("rtf"));
        QCOMPARE(f.form->windowTitle(), TitlePrefix + "log.log");
        QCOMPARE(f.panel(3), QStringLiteral("Lines: 3"));
        QCOMPARE(f.panel(2), QStringLiteral(" "));
        QCOMPARE(f.panel(0), QStringLiteral("Plain"));
        QCOMPARE(CurrentFile, path);
        QCOMPARE(f.form->OpenDialog1.initialFolder, f.folder.path());
        QCOMPARE(f.form->SaveDialog1.initialFolder, f.folder.path());
    }

    void upperCaseRtfIsReadAsText()
    {
        EditorFixture f;
        f.form->OpenFile(f.writeFile("REPORT.RTF", "{\\rtf1 hello}"));
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("{\\rtf1 hello}"));
        QCOMPARE(f.panel(0), QStringLiteral("Plain"));
    }

    void rtfNamedTextStaysRich()
    {
        EditorFixture f;
        const QString path = f.writeFile("letter.rtf", "Dear reader");
        f.form->OpenFile(path);
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("Dear reader"));
        QCOMPARE(f.panel(0), QStringLiteral("Rich"));
        f.type("x");
        f.form->Save1Click();
        QVERIFY(f.readFile(path).startsWith("{\\rtf"));
    }

    void saveWritesBackToTheFullPathWhereverTheCurrentFolderIs()
    {
        EditorFixture f;
        const QString path = f.writeFile("far.txt", "far away\n");
        const QString before = QDir::currentPath();
        QDir::setCurrent(QDir::tempPath());
        f.form->OpenFile(path);
        f.type("so ");
        f.form->Save1Click();
        QDir::setCurrent(before);
        QCOMPARE(f.readFile(path), QByteArray("so far away\n"));
        QVERIFY(f.desktop.dialogs.isEmpty());
    }

    void saveOfUntitledAsksForAName()
    {
        EditorFixture f;
        f.type("memo");
        f.desktop.saveNames << std::nullopt << f.path("memo.rtf");
        f.form->Save1Click();
        QVERIFY(f.edit()->Modified()); // a cancelled dialog saved nothing
        QCOMPARE(f.panel(2), QStringLiteral("Modified"));
        f.form->Save1Click();
        QVERIFY(!f.edit()->Modified());
        QVERIFY(f.readFile(f.path("memo.rtf")).startsWith("{\\rtf"));
        QCOMPARE(CurrentFile, f.path("memo.rtf"));
        QCOMPARE(f.form->windowTitle(), TitlePrefix + "memo.rtf");
        const Desktop::FileDialog &dialog = f.desktop.fileDialogs.at(0);
        QCOMPARE(dialog.filters, QStringList({"Rich Text Format|*.rtf", "Log Files|*.log",
                                              "Plain Text|*.txt", "All Files|*"}));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("rtf"));
    }

    void saveAsReplacesAnExistingFileAndMovesTheFolders()
    {
        EditorFixture f;
        QVERIFY(QDir(f.folder.path()).mkdir("sub"));
        const QString target = f.writeFile("sub/old.txt", "to be replaced");
        f.type("fresh");
        f.desktop.saveNames << target;
        f.form->SaveAs1Click();
        QCOMPARE(f.readFile(target), QByteArray("fresh"));
        QVERIFY(f.desktop.questions.isEmpty());
        QCOMPARE(f.form->OpenDialog1.initialFolder, f.path("sub"));
        QCOMPARE(f.form->SaveDialog1.initialFolder, f.path("sub"));
        QCOMPARE(f.panel(0), QStringLiteral("Plain"));
        QCOMPARE(f.panel(2), QStringLiteral(" "));
    }

    void failedOpenKeepsTheDocumentOnScreen()
    {
        EditorFixture f;
        f.type("keep");
        f.desktop.answers << Answer::No;
        f.desktop.openNames << f.path("vanished.rtf");
        QTest::keyClick(f.edit(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.desktop.errors.size(), 1);
        QVERIFY(f.desktop.errors[0].endsWith("|Cannot open file " + f.path("vanished.rtf") + "."));
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("keep"));
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.form->windowTitle(), TitlePrefix + Untitled);
    }

    void failedSaveAsKeepsTitleAndModifiedMark()
    {
        EditorFixture f;
        QVERIFY(QDir(f.folder.path()).mkdir("taken"));
        f.type("text");
        f.desktop.saveNames << f.path("taken");
        f.form->SaveAs1->trigger();
        QCOMPARE(f.desktop.errors.size(), 1);
        QVERIFY(f.desktop.errors[0].contains("Cannot create file"));
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.form->windowTitle(), TitlePrefix + Untitled);
        QCOMPARE(CurrentFile, f.path("taken"));
    }

    void failedSaveInTheQuestionStopsNew()
    {
        EditorFixture f;
        QVERIFY(QDir(f.folder.path()).mkdir("taken.txt"));
        f.type("text");
        f.desktop.answers << Answer::Yes;
        f.desktop.saveNames << f.path("taken.txt");
        f.form->New1->trigger();
        QCOMPARE(f.desktop.errors.size(), 1);
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("text"));
        QVERIFY(f.edit()->Modified());
        QCOMPARE(CurrentFile, Untitled);
    }
};

QTEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
