// Files dropped on the window open as Open would; other drops are not taken as files.
#include "document.h"
#include "editorfixture.h"
#include "richedit.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace
{

// Drags the data over the document and drops it; true when the drop was accepted.
bool dropOn(QWidget *target, QMimeData *data)
{
    const QPointF at(20, 20);
    // A target sees the drag enter before the drop, as with a real mouse. sendEvent delivers
    // directly, so both events have been handled when it returns; the data must live until then.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // A drop event starts out ignored, so true means that some handler took it.
    return drop.isAccepted();
}

// The caller owns the result; the tests hold it in a unique_ptr that outlives the drop. The paths
// become file URLs, the form in which file managers hand files over.
QMimeData *files(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

} // namespace

// The drops go to two places: the edit's viewport, which is the widget that receives drag events
// in a scroll area, and the form itself.
class TestDropping : public QObject
{
    Q_OBJECT

private slots:
    void droppedFileOpens()
    {
        EditorFixture f;
        const QString path = f.writeFile("dropped.txt", "from the file manager\n");
        std::unique_ptr<QMimeData> data(files({path}));
        // The text widget could also insert the file's URL as text, so the content, title and line
        // count are compared to prove that the file was opened.
        QVERIFY(dropOn(f.edit()->viewport(), data.get()));
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("from the file manager\n"));
        QCOMPARE(f.form->windowTitle(), TitlePrefix + "dropped.txt");
        QCOMPARE(f.panel(3), QStringLiteral("Lines: 1"));
    }

    void unsavedWorkIsAskedAbout_data()
    {
        QTest::addColumn<Desktop::Answer>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel keeps the work") << Desktop::Answer::Cancel << "my work";
        QTest::newRow("no opens the file") << Desktop::Answer::No << "other";
    }
    void unsavedWorkIsAskedAbout()
    {
        QFETCH(Desktop::Answer, answer);
        QFETCH(QString, text);
        EditorFixture f;
        f.type("my work");
        const QString path = f.writeFile("other.txt", "other");
        // The question is answered while the drop is being handled, so the reply has to be queued
        // first.
        f.desktop.answers << answer;
        std::unique_ptr<QMimeData> data(files({path}));
        dropOn(f.edit()->viewport(), data.get());
        QCOMPARE(f.desktop.questions, QStringList{"Save changes to Untitled ?"});
        QCOMPARE(f.edit()->toPlainText(), text);
    }

    void severalFilesOrRemoteAddressesAreNotOpened()
    {
        EditorFixture f;
        const QString a = f.writeFile("a.txt", "a");
        const QString b = f.writeFile("b.txt", "b");
        std::unique_ptr<QMimeData> two(files({a, b}));
        // Both files exist and could be opened one at a time; it is their number that gets the
        // drop refused.
        QVERIFY(!dropOn(f.form.get(), two.get()));
        std::unique_ptr<QMimeData> remote(new QMimeData);
        // The path ends in .txt like a document's, but the URL is not a local file.
        remote->setUrls({QUrl("https://example.com/a.txt")});
        QVERIFY(!dropOn(f.form.get(), remote.get()));
        QCOMPARE(f.edit()->toPlainText(), QString());
        QCOMPARE(f.form->Doc->CurrentFile, Untitled);
        QVERIFY(f.desktop.questions.isEmpty());
    }

    void droppedTextIsInsertedNotOpened()
    {
        EditorFixture f;
        std::unique_ptr<QMimeData> text(new QMimeData);
        text->setText(QStringLiteral("dragged words"));
        // The data holds text and no URLs, so the edit inserts it and the document keeps its name.
        dropOn(f.edit()->viewport(), text.get());
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("dragged words"));
        QCOMPARE(f.form->Doc->CurrentFile, Untitled);
    }

    void dropOfNothingChangesNothing()
    {
        EditorFixture f;
        f.type(QStringLiteral("kept"));
        // Typing has set the mark. It is cleared so that the last check can notice a drop that
        // touches the document.
        f.edit()->setModified(false);
        std::unique_ptr<QMimeData> nothing(new QMimeData);
        // Data without a single format must be refused at both places, not taken as an empty text.
        QVERIFY(!dropOn(f.edit()->viewport(), nothing.get()));
        QVERIFY(!dropOn(f.form.get(), nothing.get()));
        QCOMPARE(f.edit()->toPlainText(), QStringLiteral("kept"));
        QVERIFY(!f.edit()->Modified());
    }
};

QTEST_MAIN(TestDropping)
#include "tst_dropping.moc"
