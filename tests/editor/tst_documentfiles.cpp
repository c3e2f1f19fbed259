// New, Open, Save, Save As and the unsaved-changes question.
#include "document.h"
#include "editorfixture.h"
#include "filenames.h"
#include "localpath.h"
#include "realdialogs.h"
#include "richedit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using Answer = Desktop::Answer;

namespace
{

// How another program changes the document's file behind the editor's back.
enum class Change { Rewritten, SameSizeANanosecondLater, ReplacedKeepingSizeAndTime, Deleted };

// Keeps the nanoseconds, because one of the changes below differs from the original by a single
// nanosecond. A failed stat ends the test program through qFatal, so callers need no error check.
timespec modificationTime(const QString &path)
{
    struct stat status;
    if (::stat(LocalPath::toBytes(path).constData(), &status) != 0)
        qFatal("cannot look at %s", qPrintable(path));
    return status.st_mtim;
}

void setModificationTime(const QString &path, timespec time)
{
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    if (::utimensat(AT_FDCWD, LocalPath::toBytes(path).constData(), times, 0) != 0)
        qFatal("cannot set the time of %s", qPrintable(path));
}

// Through the system's own calls, which take any name that a file can have.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    // O_TRUNC empties an existing file but keeps its inode, so a rewrite through this function
    // changes the file in place, unlike the rename in changeOnDisk.
    const int file =
        ::open(LocalPath::toBytes(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A short write counts as a failure, since write may take fewer bytes than it was given.
    const bool written =
        file >= 0 && ::write(file, bytes.constData(), bytes.size()) == bytes.size();
    // The order matters: close runs only on a file that was opened, and it runs even when the
    // write fell short, because written is looked at last.
    if (file < 0 || ::close(file) != 0 || !written)
        qFatal("cannot write %s", qPrintable(path));
}

// Makes a single read of at most 4096 bytes, enough for the short texts used here. A file that
// cannot be opened gives an empty array instead of an error, so a deleted file can be compared
// before and after a command; LocalPath::exists has to tell deleted from empty.
QByteArray readBytes(const QString &path)
{
    QByteArray bytes(4096, '\0');
    const int file = ::open(LocalPath::toBytes(path).constData(), O_RDONLY);
    const ssize_t size = file < 0 ? -1 : ::read(file, bytes.data(), bytes.size());
    if (file >= 0)
        ::close(file);
    // The buffer starts as 4096 zero bytes and must be cut to what was read. The -1 of a failed
    // open or read becomes 0 here.
    bytes.truncate(qMax<ssize_t>(size, 0));
    return bytes;
}

// Makes the change to the file, which holds "original\n"; a file that keeps its size gets
// "ORIGINAL\n" instead.
void changeOnDisk(const QString &path, Change change)
{
    // Taken before anything is written, since writing moves the time on.
    const timespec before = modificationTime(path);
    switch (change) {
    case Change::Rewritten:
        writeBytes(path, "written by another program\n");
        break;
    case Change::SameSizeANanosecondLater: {
        // Both texts are 9 bytes long, so the size gives nothing away.
        writeBytes(path, "ORIGINAL\n");
        timespec later = before;
        // Flipping the lowest bit moves the time by exactly one nanosecond, up from an even value
        // and down from an odd one, and stays within the valid range: 999999999 becomes 999999998,
        // where adding 1 would give a value that utimensat rejects.
        later.tv_nsec ^= 1;
        setModificationTime(path, later);
        break;
    }
    case Change::ReplacedKeepingSizeAndTime:
        // The new file is finished beside the old one, time included, and only then renamed over
        // it. Size and modification time end up equal to the original's; what still differs is the
        // file itself, for instance its inode number.
        writeBytes(path + ".new", "ORIGINAL\n");
        setModificationTime(path + ".new", before);
        if (::rename(LocalPath::toBytes(path + ".new").constData(),
                     LocalPath::toBytes(path).constData()) != 0)
            qFatal("cannot replace %s", qPrintable(path));
        break;
    case Change::Deleted:
        ::unlink(LocalPath::toBytes(path).constData());
        break;
    }
}

// The name is part of the text, so this fits only tests whose document is notes.txt. The test that
// also uses another name builds the question itself.
const QString changedQuestion = QStringLiteral(
    "notes.txt has been changed by another program since it was opened. Replace it?");

} // namespace

// Qt Test runs the private slots as separate tests, and a slot ending in _data fills the rows for
// the slot it is named after. A test that needs the editor builds its own EditorFixture, queues
// the replies in f.desktop (answers, openNames, saveNames) before it gives a command, and then
// compares what was recorded there: questions, sounds, dialogs and errors. A queued std::nullopt
// stands for a cancelled file dialog.
class TestDocumentFiles : public QObject
{
    Q_OBJECT

private slots:
    // Case matters, and only the end of the file's own name counts: letter.rtf is rich, while
    // REPORT.RTF, x.rtf.txt and a memo inside the folder b.rtf are not. A name that consists of
    // nothing but the extension still counts as rich.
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
        // Loading leaves the document unmodified, so New has nothing to ask, and no answer is
        // queued for it.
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
        // After OpenFile the cursor stands at the start, so the typed word lands before "old".
        f.type("new ");
        f.desktop.answers << Answer::Yes;
        f.form->New1Click();
        QCOMPARE(f.desktop.sounds, QStringList{"SystemQuestion"});
        QCOMPARE(f.desktop.questions, QStringList{"Save changes to notes.txt ?"});
        // The file came with a CRLF line end and must get it back when it is saved.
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
        // No goes straight to the empty document; a save dialog here would mean that the answer
        // was treated like Yes.
        QVERIFY(f.desktop.dialogs.isEmpty());
    }

    void untitledSavedThroughTheDialogBeforeNew()
    {
        EditorFixture f;
        f.type("draft");
        // Yes on a document without a file leads on to the save dialog, which takes the name
        // queued next.
        f.desktop.answers << Answer::Yes;
        f.desktop.saveNames << f.path("kept.txt");
        f.form->New1Click();
        QCOMPARE(f.readFile(f.path("kept.txt")), QByteArray("draft"));
        QCOMPARE(f.edit()->toPlainText(), QString());
        QCOMPARE(f.form->windowTitle(), TitlePrefix + Untitled);
        // The window starts with rich text, so this shows that saving under a .txt name switched
        // the format and that New then kept it.
        QVERIFY(f.edit()->PlainText);
    }

    void cancelledSaveDialogKeepsTheDocument()
    {
        // Yes with no file to save to must neither save nor discard the document.
        EditorFixture f;
        f.type("draft");
        // One answer and one cancelled dialog for New, and the same again for Open. The document
        // is still modified after the first round, so the second command has to ask anew.
        f.desktop.answers << Answer::Yes << Answer::Yes;
        f.desktop.saveNames << std::nullopt << std::nullopt;
        f.form->New1Click();
        f.form->Open1Click();
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("draft"));
        QVERIFY(f.edit()->Modified());
        // There is no "open" entry: Open must stop at the cancelled save and not go on to its own
        // dialog.
        QCOMPARE(f.desktop.dialogs, QStringList({"save", "save"}));
        QVERIFY(QDir(f.folder.path()).isEmpty());
    }

    void openCancelledByTheQuestionShowsNoDialog()
    {
        EditorFixture f;
        f.type("draft");
        f.desktop.answers << Answer::Cancel;
        f.form->Open1Click();
        // The question comes before the file dialog, so Cancel spares the user the choice of a
        // file.
        QVERIFY(f.desktop.dialogs.isEmpty());
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("draft"));
        QCOMPARE(f.panel(2), QStringLiteral("Modified"));
    }

    void openShowsTheFileAndItsLineCount()
    {
        EditorFixture f;
        const QString path = f.writeFile("log.log", "a\nb\nc\n");
        // Makes the document modified, so that the load must also clear the mark: the panel
        // checked below goes back to a single space.
        f.type("x");
        f.desktop.answers << Answer::No;
        f.desktop.openNames << path;
        f.form->Open1Click();
        const Desktop::FileDialog &dialog = f.desktop.fileDialogs.at(0);
        QCOMPARE(dialog.filters.size(), 5);
        QVERIFY(dialog.filters[0].startsWith("All Formats (*.rtf;*.log;*.txt)|"));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("rtf"));
        QCOMPARE(f.form->windowTitle(), TitlePrefix + "log.log");
        // The break after "c" ends the third line and does not start a fourth.
        QCOMPARE(f.panel(3), QStringLiteral("Lines: 3"));
        QCOMPARE(f.panel(2), QStringLiteral(" "));
        QCOMPARE(f.panel(0), QStringLiteral("Plain"));
        QCOMPARE(f.form->Doc->CurrentFile, path);
        // Opening a file moves the starting folder of both dialogs, the save dialog's included.
        QCOMPARE(f.form->OpenDialog1.initialFolder, f.folder.path());
        QCOMPARE(f.form->SaveDialog1.initialFolder, f.folder.path());
    }

    void upperCaseRtfIsReadAsText()
    {
        EditorFixture f;
        // The content is RTF, but the name decides: with the extension in capitals the markup is
        // shown as it stands.
        f.form->OpenFile(f.writeFile("REPORT.RTF", "{\\rtf1 hello}"));
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("{\\rtf1 hello}"));
        QCOMPARE(f.panel(0), QStringLiteral("Plain"));
    }

    void rtfNamedTextStaysRich()
    {
        EditorFixture f;
        // The reverse case: the name says rich text while the content has no RTF header. The words
        // are shown as they are, the document counts as rich, and the next save turns the file
        // into real RTF.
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
        // Leaves the file's folder, so a save that remembered only "far.txt" would write to the
        // wrong place.
        QDir::setCurrent(QDir::tempPath());
        f.form->OpenFile(path);
        f.type("so ");
        f.form->Save1Click();
        // Put back before the comparisons: a failing QCOMPARE returns from the test at once, and
        // the current folder belongs to the whole process, later tests included.
        QDir::setCurrent(before);
        QCOMPARE(f.readFile(path), QByteArray("so far away\n"));
        QVERIFY(f.desktop.dialogs.isEmpty());
    }

    void saveOfUntitledAsksForAName()
    {
        EditorFixture f;
        f.type("memo");
        // The first Save1Click gets the cancelled dialog, the second one the name.
        f.desktop.saveNames << std::nullopt << f.path("memo.rtf");
        f.form->Save1Click();
        QVERIFY(f.edit()->Modified()); // a cancelled dialog saved nothing
        QCOMPARE(f.panel(2), QStringLiteral("Modified"));
        f.form->Save1Click();
        QVERIFY(!f.edit()->Modified());
        // The chosen extension sets the format that is written.
        QVERIFY(f.readFile(f.path("memo.rtf")).startsWith("{\\rtf"));
        QCOMPARE(f.form->Doc->CurrentFile, f.path("memo.rtf"));
        QCOMPARE(f.form->windowTitle(), TitlePrefix + "memo.rtf");
        const Desktop::FileDialog &dialog = f.desktop.fileDialogs.at(0);
        QCOMPARE(dialog.filters, QStringList({"Rich Text Format|*.rtf", "Log Files|*.log",
                                              "Plain Text|*.txt", "All Files|*"}));
        QCOMPARE(dialog.defaultSuffix, QStringLiteral("rtf"));
    }

    void saveAsOntoAnExistingFileAsksInTheFileDialog_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("button");
        QTest::addColumn<QByteArray>("afterwards");
        QTest::newRow("yes replaces") << QMessageBox::Yes << QByteArray("draft");
        QTest::newRow("no keeps") << QMessageBox::No << QByteArray("another file");
    }
    // Goes through Qt's own file dialog instead of queued names, because the question about
    // replacing belongs to that dialog. The handlers are set up before SaveAs1Click, which returns
    // only once the dialog has closed.
    void saveAsOntoAnExistingFileAsksInTheFileDialog()
    {
        QFETCH(QMessageBox::StandardButton, button);
        QFETCH(QByteArray, afterwards);
        EditorFixture f;
        const QString target = f.writeFile("other.txt", "another file");
        f.type("draft");
        QString confirmation;
        onNextModal<QFileDialog>(f.form.get(), [&](QFileDialog *dialog) {
            // Set up before accept() is called, since accept() itself raises the message box and
            // waits for its answer.
            onNextModal<QMessageBox>(dialog, [&](QMessageBox *box) {
                confirmation = box->text();
                box->button(button)->click();
            });
            // Typed as a whole path: selectFile() moves to the file's folder only once the
            // folder has been read, and a dialog accepted before that sees no such file.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(target);
            static_cast<QDialog *>(dialog)->accept(); // protected in QFileDialog
            // After No the file dialog stays open for another name and must be cancelled here, or
            // SaveAs1Click would not return. After Yes it has closed already.
            if (dialog->isVisible())
                dialog->reject();
        });
        {
            RealDialogs real;
            f.form->SaveAs1Click();
        }
        QVERIFY2(confirmation.startsWith("other.txt already exists."), qPrintable(confirmation));
        QCOMPARE(f.readFile(target), afterwards);
        // No ends in a cancelled dialog, so the text remains unsaved and marked; Yes saved it.
        QCOMPARE(f.edit()->Modified(), button == QMessageBox::No);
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
        // The editor asks nothing of its own about an existing target: that question is the file
        // dialog's, and here the name comes straight from the queue.
        QVERIFY(f.desktop.questions.isEmpty());
        QCOMPARE(f.form->OpenDialog1.initialFolder, f.path("sub"));
        QCOMPARE(f.form->SaveDialog1.initialFolder, f.path("sub"));
        // The .txt name also turned the rich document of a new window into plain text.
        QCOMPARE(f.panel(0), QStringLiteral("Plain"));
        QCOMPARE(f.panel(2), QStringLiteral(" "));
    }

    // The rows rule out weaker checks one after the other. Comparing sizes alone would miss the
    // third row, comparing times in whole seconds could miss it too, and size and time together
    // would miss the fourth. Cancel has to work like No.
    void saveAsksBeforeReplacingAFileChangedOnDisk_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("rewritten, no")
            << Change::Rewritten << Answer::No << QByteArray("notes.txt");
        QTest::newRow("rewritten, cancel")
            << Change::Rewritten << Answer::Cancel << QByteArray("notes.txt");
        QTest::newRow("same size, a nanosecond later")
            << Change::SameSizeANanosecondLater << Answer::No << QByteArray("notes.txt");
        QTest::newRow("replaced, same size and time")
            << Change::ReplacedKeepingSizeAndTime << Answer::No << QByteArray("notes.txt");
        QTest::newRow("deleted") << Change::Deleted << Answer::No << QByteArray("notes.txt");
        // The byte 0xE9 followed by a dot is not valid UTF-8, so this name exists only as raw
        // bytes.
        QTest::newRow("a name that is not UTF-8")
            << Change::Rewritten << Answer::No << QByteArray("caf\xe9.txt");
    }
    void saveAsksBeforeReplacingAFileChangedOnDisk()
    {
        QFETCH(Change, change);
        QFETCH(Answer, answer);
        QFETCH(QByteArray, name);
        EditorFixture f;
        // Joined as bytes and converted by LocalPath, because an ordinary conversion to QString
        // would lose the invalid byte. The file is written with writeBytes for the same reason.
        const QString path = LocalPath::fromBytes(QFile::encodeName(f.folder.path()) + '/' + name);
        writeBytes(path, "original\n");
        f.form->OpenFile(path);
        changeOnDisk(path, change);
        // Noted after the change, so the comparisons below are with the other program's version.
        // For a deleted file that means false and an empty array: a declined save must not bring
        // the file back.
        const bool existed = LocalPath::exists(path);
        const QByteArray theirs = readBytes(path);
        f.type("mine ");
        f.desktop.answers << answer;
        // Saves through the shortcut, so the path from key to command is covered as well.
        QTest::keyClick(f.edit(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.desktop.sounds, QStringList{"SystemQuestion"});
        QCOMPARE(f.desktop.questions, QStringList{LocalPath::readable(FileNames::namePart(path)) +
                                                  " has been changed by another program "
                                                  "since it was opened. Replace it?"});
        QCOMPARE(LocalPath::exists(path), existed);
        QCOMPARE(readBytes(path), theirs);
        // The refused save leaves the typed text marked as unsaved, so a later New or Open will
        // still ask about it.
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.panel(2), QStringLiteral("Modified"));
        QVERIFY(f.desktop.errors.isEmpty());
    }

    void replacingAChangedFileSavesAndLaterSavesAskNoMore_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("rewritten") << Change::Rewritten;
        QTest::newRow("deleted") << Change::Deleted;
    }
    void replacingAChangedFileSavesAndLaterSavesAskNoMore()
    {
        QFETCH(Change, change);
        EditorFixture f;
        const QString path = f.writeFile("notes.txt", "original\n");
        f.form->OpenFile(path);
        changeOnDisk(path, change);
        f.type("mine ");
        // A single answer for two saves: the second one must not ask.
        f.desktop.answers << Answer::Yes;
        f.form->Save1Click();
        QCOMPARE(f.readFile(path), QByteArray("mine original\n"));
        QVERIFY(!f.edit()->Modified());
        // The cursor is still behind "mine ", so the file should read "mine more original" next.
        // No question may come, because the first save has made the file on disk the editor's own
        // again.
        f.type("more ");
        f.form->Save1Click();
        QCOMPARE(f.readFile(path), QByteArray("mine more original\n"));
        QCOMPARE(f.desktop.questions, QStringList{changedQuestion});
    }

    void ownSavesAreNotTakenForChanges()
    {
        EditorFixture f;
        const QString path = f.writeFile("notes.txt", "original\n");
        f.form->OpenFile(path);
        // The second round is the telling one: the first save changed the file's size and time,
        // and the editor must have taken note of that or it would ask about its own work.
        for (const char *word : {"one ", "two "}) {
            f.type(word);
            f.form->Save1Click();
        }
        // From here on the document belongs to copy.txt. The word "three" must go there, while
        // notes.txt keeps the two words saved before.
        f.desktop.saveNames << f.path("copy.txt");
        f.form->SaveAs1Click();
        f.type("three ");
        f.form->Save1Click();
        QCOMPARE(f.readFile(f.path("copy.txt")), QByteArray("one two three original\n"));
        QCOMPARE(f.readFile(path), QByteArray("one two original\n"));
        QVERIFY(f.desktop.questions.isEmpty());
    }

    void savesOfTheUnsavedChangesQuestionCheckTheFileToo_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("new") << false;
        QTest::newRow("open") << true;
    }
    // Yes to saving leads to the question about the changed file, and No to that one has to stop
    // the whole command: neither New nor Open may then drop the text that could not be saved.
    void savesOfTheUnsavedChangesQuestionCheckTheFileToo()
    {
        QFETCH(bool, open);
        EditorFixture f;
        const QString path = f.writeFile("notes.txt", "original\n");
        f.form->OpenFile(path);
        changeOnDisk(path, Change::Rewritten);
        f.type("mine ");
        f.desktop.answers << Answer::Yes << Answer::No;
        open ? f.form->Open1Click() : f.form->New1Click();
        QCOMPARE(f.desktop.questions,
                 QStringList({"Save changes to notes.txt ?", changedQuestion}));
        QCOMPARE(f.desktop.sounds, QStringList({"SystemQuestion", "SystemQuestion"}));
        QCOMPARE(f.readFile(path), QByteArray("written by another program\n"));
        // For the open row this also shows that Open never got as far as choosing a file.
        QVERIFY(f.desktop.dialogs.isEmpty());
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("mine original\n"));
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.form->Doc->CurrentFile, path);
    }

    void failedOpenKeepsTheDocumentOnScreen()
    {
        EditorFixture f;
        f.type("keep");
        // No permits the text to be dropped, yet it may go only once the new file has really been
        // read. The name queued next belongs to a file that was never created, so the text must
        // survive.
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
        // A folder under the target's name makes the save fail even for root, whom missing write
        // permission would not stop.
        QVERIFY(QDir(f.folder.path()).mkdir("taken"));
        f.type("text");
        f.desktop.saveNames << f.path("taken");
        // Triggers the menu action instead of calling the handler, so the connection between them
        // is tested too.
        f.form->SaveAs1->trigger();
        QCOMPARE(f.desktop.errors.size(), 1);
        QVERIFY(f.desktop.errors[0].contains("Cannot create file"));
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.form->windowTitle(), TitlePrefix + Untitled);
        // After the failure CurrentFile holds the new path although the title still says Untitled.
        // In failedSaveInTheQuestionStopsNew, where the save comes from the question, it stays
        // Untitled.
        QCOMPARE(f.form->Doc->CurrentFile, f.path("taken"));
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
        // The user said Yes to saving, so a save that fails must keep New from clearing the text.
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("text"));
        QVERIFY(f.edit()->Modified());
        QCOMPARE(f.form->Doc->CurrentFile, Untitled);
    }
};

QTEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
