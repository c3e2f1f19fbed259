// Exit and closing the window: the questions, and that no work is lost on the way out.
#include "document.h"
#include "editorfixture.h"
#include "richedit.h"

#include <QDir>
#include <QTest>

using Answer = Desktop::Answer;

// Answers and file names are queued in f.desktop before the action that needs them, as the action
// runs to its end within one call. The questions, sounds and errors recorded there are read
// afterwards.
class TestClosing : public QObject
{
    Q_OBJECT

private slots:
    void unmodifiedDocumentClosesWithoutAQuestion()
    {
        EditorFixture f;
        f.form->Exit1Click();
        QVERIFY(!f.form->isVisible());
        QVERIFY(f.desktop.questions.isEmpty());
        QVERIFY(f.desktop.sounds.isEmpty());
    }

    void exitAnsweredNoClosesAfterOneQuestion()
    {
        EditorFixture f;
        f.type("draft");
        f.desktop.answers << Answer::No;
        f.form->Exit1Click();
        // Comparing the whole list proves that exactly one question was asked: leaving through
        // Exit must not ask again as the window closes.
        QCOMPARE(f.desktop.questions, QStringList{"Save changes to Untitled ?"});
        QCOMPARE(f.desktop.sounds, QStringList{"SystemQuestion"});
        QVERIFY(!f.form->isVisible());
    }

    void exitAnsweredYesSavesOnceAndCloses()
    {
        EditorFixture f;
        const QString path = f.writeFile("notes.txt", "b");
        f.form->OpenFile(path);
        // The typed text lands before the file's "b", so the saved file reads "ab". The question
        // names the file without its folder.
        f.type("a");
        f.desktop.answers << Answer::Yes;
        f.form->Exit1Click();
        QCOMPARE(f.readFile(path), QByteArray("ab"));
        QCOMPARE(f.desktop.questions, QStringList{"Save changes to notes.txt ?"});
        QVERIFY(!f.form->isVisible());
    }

    void exitAnsweredCancelKeepsEverything()
    {
        EditorFixture f;
        f.type("draft");
        f.desktop.answers << Answer::Cancel;
        f.form->Exit1Click();
        QVERIFY(f.form->isVisible());
        // Cancel must leave the modified mark as well as the text, or a later close would not ask.
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("draft"));
    }

    void untitledSavedOnExitFollowsTheExtensionAndAdoptsTheName()
    {
        EditorFixture f;
        f.type("plain words");
        f.desktop.answers << Answer::Yes;
        // The name offered to the save dialog ends in .txt, so the file must hold the bare words
        // with no formatting codes.
        f.desktop.saveNames << f.path("notes.txt");
        f.form->Exit1Click();
        QCOMPARE(f.readFile(f.path("notes.txt")), QByteArray("plain words"));
        QCOMPARE(f.form->Doc->CurrentFile, f.path("notes.txt"));
        QCOMPARE(f.desktop.questions.size(), 1);
        QVERIFY(!f.form->isVisible());
    }

    void cancelledSaveDialogKeepsTheWindowOpen()
    {
        EditorFixture f;
        f.type("draft");
        // Two answers and two dialog results are queued because the test leaves twice, first
        // through Exit and then through close(). An empty optional stands for a cancelled dialog.
        f.desktop.answers << Answer::Yes << Answer::Yes;
        f.desktop.saveNames << std::nullopt << std::nullopt;
        f.form->Exit1Click();
        QVERIFY(f.form->isVisible());
        f.form->close();
        QVERIFY(f.form->isVisible());
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("draft"));
    }

    void closeQuestion_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("text");
        QTest::newRow("yes") << Answer::Yes << true << "edited";
        // After No the window closes and the editor is back to the empty text of the file, so the
        // typed word is gone from both.
        QTest::newRow("no") << Answer::No << true << "";
        QTest::newRow("cancel") << Answer::Cancel << false << "edited";
    }
    void closeQuestion()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, closes);
        QFETCH(QString, text);
        EditorFixture f;
        const QString path = f.writeFile("doc.txt", "");
        f.form->OpenFile(path);
        f.type("edited");
        f.desktop.answers << answer;
        f.form->close();
        // Closing the window asks without the file name, unlike Exit, which includes it.
        QCOMPARE(f.desktop.questions, QStringList{"Save changes ?"});
        QCOMPARE(f.form->isVisible(), !closes);
        QCOMPARE(f.edit()->toPlainText(), text);
        // The file starts empty, so any content after No or Cancel would mean an unwanted save.
        QCOMPARE(f.readFile(path), answer == Answer::Yes ? QByteArray("edited") : QByteArray());
    }

    void closingAsksBeforeReplacingAFileChangedOnDisk_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::addColumn<Answer>("replace");
        // The refusal differs by route: No when leaving through Exit, Cancel when closing the
        // window.
        QTest::newRow("exit, keep theirs") << true << Answer::No;
        QTest::newRow("exit, replace") << true << Answer::Yes;
        QTest::newRow("close, keep theirs") << false << Answer::Cancel;
        QTest::newRow("close, replace") << false << Answer::Yes;
    }
    void closingAsksBeforeReplacingAFileChangedOnDisk()
    {
        QFETCH(bool, exit);
        QFETCH(Answer, replace);
        EditorFixture f;
        const QString path = f.writeFile("notes.txt", "original");
        f.form->OpenFile(path);
        // The rewrite has to come after OpenFile, so that the file on disk no longer matches what
        // the editor loaded.
        f.writeFile("notes.txt", "written by another program");
        f.type("mine ");
        // The first answer agrees to save, and the second settles whether the changed file is
        // replaced.
        f.desktop.answers << Answer::Yes << replace;
        // Both branches of the conditional must have the same type, so the bool from close() is
        // cast to void.
        exit ? f.form->Exit1Click() : void(f.form->close());
        const QString changed = QStringLiteral(
            "notes.txt has been changed by another program since it was opened. Replace it?");
        // Just the second question is compared, since the wording of the first depends on the
        // route taken.
        QCOMPARE(f.desktop.questions.at(1), changed);
        QCOMPARE(f.desktop.sounds.size(), 2);
        const bool replaced = replace == Answer::Yes;
        // Replacing writes the editor's text alone, "mine " before "original", with nothing merged
        // from the other program.
        QCOMPARE(f.readFile(path),
                 replaced ? QByteArray("mine original") : QByteArray("written by another program"));
        // Refusing to replace counts as not saved, so the window stays open and the document stays
        // modified.
        QCOMPARE(f.form->isVisible(), !replaced);
        QCOMPARE(f.edit()->Modified(), !replaced);
    }

    void failedSaveOnCloseKeepsTheWindowAndTheDocument()
    {
        EditorFixture f;
        // A folder that already has the chosen name makes the save fail, as a file cannot be
        // written over it.
        QVERIFY(QDir(f.folder.path()).mkdir("taken.txt"));
        f.type("precious");
        f.desktop.answers << Answer::Yes;
        f.desktop.saveNames << f.path("taken.txt");
        f.form->close();
        // One error is reported, and the Yes given earlier must not let the window close once the
        // save has failed.
        QCOMPARE(f.desktop.errors.size(), 1);
        QVERIFY(f.form->isVisible());
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("precious"));
    }
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
