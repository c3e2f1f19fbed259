// The central error handler and the error box's caption and text.
#include "error.h"
#include "guard.h"
#include "scripteddesktop.h"

#include <QCoreApplication>
#include <QTest>

// The two table-driven tests check string results, the error box's text and its caption, while the
// last runs commands through Guard::run. There a ScriptedDesktop collects each error box as one
// string of caption, bar and text, so the expected value joins what the first two tests check
// separately.
class TestGuard : public QObject
{
    Q_OBJECT

private slots:
    // The last character's code decides: a letter, a digit or a slash (0x2f) lies above the full
    // stop (0x2e) and gets one added; '!' (0x21), ',' (0x2c) and '.' do not. Empty text stays
    // empty.
    void fullStopIsAddedAfterCharactersThatSortAfterIt_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Cannot open file x"
                                << "Cannot open file x.";
        QTest::newRow("digit") << "Error 42"
                               << "Error 42.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Oops !"
                                     << "Oops !";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("slash") << "/tmp/a/"
                               << "/tmp/a/.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopIsAddedAfterCharactersThatSortAfterIt()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Guard::errorBoxText(message), shown);
    }

    void applicationTitleComesFromTheExecutableName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/inkbrook"
                               << "inkbrook";
        // Letters after the first become lower case; the first stays as it is, small in the row
        // above.
        QTest::newRow("mixed case") << "/opt/InkBrook"
                                    << "Inkbrook";
        QTest::newRow("up to the first full stop") << "/x/INK.BROOK.bin"
                                                   << "Ink";
    }
    void applicationTitleComesFromTheExecutableName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(Guard::applicationTitle(path), title);
    }

    void errorEndsTheCommandAndIsShownOnce()
    {
        ScriptedDesktop desktop;
        QStringList steps;
        const bool ok = Guard::run([&] {
            steps << "before";
            throw Error(QStringLiteral("Cannot create file /x"));
            steps << "after";
        });
        QVERIFY(!ok);
        QCOMPARE(steps, QStringList{"before"});
        // Taken from the running binary's path, so the test's own file name doesn't matter.
        const QString caption = Guard::applicationTitle(QCoreApplication::applicationFilePath());
        QCOMPARE(desktop.errors, QStringList{caption + "|Cannot create file /x."});
        // A command that succeeds returns true and adds no box, so the count stays at one.
        QVERIFY(Guard::run([] {}));
        QCOMPARE(desktop.errors.size(), 1);
    }
};

QTEST_MAIN(TestGuard)
#include "tst_guard.moc"
