// The window while a large file loads: it shows the load's progress, takes no input until the
// file is in, and closing it gives the load up.
#include "editorfixture.h"
#include "richedit.h"

#include <QTest>
#include <QTimer>

namespace
{

// Each line ends with a break, so log(30000) holds exactly 30000 of them, numbered from 0. The
// name in angle brackets would vanish if the text were read as HTML.
QByteArray log(int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "<alice> line " + QByteArray::number(i) + " of a long chat log\n";
    return bytes;
}

} // namespace

class TestLoading : public QObject
{
    Q_OBJECT

private slots:
    void theLoadShowsItsProgressAndTakesNoInput()
    {
        EditorFixture f;
        const QString path = f.writeFile("chat.log", log(30000));
        QString shownWhileLoading;
        // The timer can fire only if OpenFile lets events through while it loads. If it did not,
        // shownWhileLoading would still be empty at the first check.
        QTimer::singleShot(0, f.form.get(), [&] {
            shownWhileLoading = f.panel(3);
            f.type(QStringLiteral("typed while loading"));
            // If the click were taken, it would move the cursor away from the start.
            QTest::mouseClick(f.edit()->viewport(), Qt::LeftButton);
        });
        f.form->OpenFile(path);

        QVERIFY2(shownWhileLoading.startsWith("Loading "), qPrintable(shownWhileLoading));
        QCOMPARE(f.edit()->toPlainText().count(QLatin1Char('\n')), 30000);
        // The keys must be lost, not merely held back until the load is done.
        QVERIFY(!f.edit()->toPlainText().contains("typed"));
        QCOMPARE(f.panel(3), QStringLiteral("Lines: 30000"));
        QCOMPARE(f.panel(2), QStringLiteral(" "));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Inkbrook by Tamsweld - chat.log"));

        f.type(QStringLiteral("typed after"));
        // Input works again, and at the start of the text: neither the load nor the click has
        // moved the cursor.
        QVERIFY(f.edit()->toPlainText().startsWith("typed after<alice> line 0"));
    }

    void closingTheWindowWhileLoadingGivesTheLoadUp()
    {
        EditorFixture f;
        const QString path = f.writeFile("chat.log", log(30000));
        // Closes the window from inside the load. OpenFile still has to return normally, with no
        // question, no error and none of the partly read text left behind.
        QTimer::singleShot(0, f.form.get(), [&] { f.form->close(); });
        f.form->OpenFile(path);

        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.desktop.questions, QStringList());
        QCOMPARE(f.desktop.errors, QStringList());
        QCOMPARE(f.edit()->toPlainText(), QString());
    }
};

QTEST_MAIN(TestLoading)
#include "tst_loading.moc"
