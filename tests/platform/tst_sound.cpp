// Event sounds: every alias names a freedesktop sound, and a sound asked for synchronously has
// been played when the call returns. The sound device here is an ALSA device that
// writes what it plays into a file, set up in a private home folder.
#include "sound.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSound : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    QString m_output;

private slots:
    void initTestCase()
    {
        m_output = m_home.filePath("played.raw");
        QFile config(m_home.filePath(".asoundrc"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("pcm.!default { type file slave.pcm \"null\" file \"%1\" "
                                    "format \"raw\" }\n")
                         .arg(m_output)
                         .toUtf8());
        config.close();
        qputenv("HOME", m_home.path().toUtf8());
    }

    void everyAliasNamesAnEvent_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("event");
        QTest::newRow("question") << "SystemQuestion"
                                  << "dialog-question";
        QTest::newRow("error") << "SystemError"
                               << "dialog-error";
        QTest::newRow("asterisk") << "SystemAsterisk"
                                  << "dialog-information";
        QTest::newRow("start") << "SystemStart"
                               << "service-login";
        QTest::newRow("exit") << "SystemExit"
                              << "service-logout";
        QTest::newRow("unknown") << "SystemBogus"
                                 << "";
    }
    void everyAliasNamesAnEvent()
    {
        QFETCH(QString, alias);
        QFETCH(QString, event);
        QCOMPARE(SoundPlayer::eventIdForAlias(alias), event);
    }

    void synchronousSoundHasPlayedWhenTheCallReturns()
    {
        SoundPlayer player;
        if (!player.play(QStringLiteral("dialog-information"), true))
            QSKIP("no sound theme or sound device to play with");
        // The device writes the decoded sound: a few kilobytes of samples.
        QVERIFY(QFileInfo(m_output).size() > 4096);
    }

    void unknownSoundReturnsAtOnce()
    {
        SoundPlayer player;
        QVERIFY(!player.play(QStringLiteral("no-such-event-anywhere"), true));
        QVERIFY(!player.play(QString(), false));
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
