/*
 * Translates sound aliases to event ids and plays them through one libcanberra context, opened by
 * the constructor and destroyed by the destructor. libcanberra plays in the background, so play()
 * polls when the caller wants to wait.
 */
#include "sound.h"

#include <QElapsedTimer>
#include <QThread>
#include <canberra.h>

namespace
{

struct AliasEvent {
    const char *alias;
    const char *eventId;
};

const AliasEvent aliasEvents[] = {
    {"SystemQuestion", "dialog-question"},    {"SystemError", "dialog-error"},
    {"SystemAsterisk", "dialog-information"}, {"SystemStart", "service-login"},
    {"SystemExit", "service-logout"},
};

// A synchronous sound never holds the program longer than this.
constexpr int longestWaitMs = 10000;

} // namespace

SoundPlayer::SoundPlayer()
{
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        // Null marks a failed opening; play() and the destructor both test for it.
        m_context = nullptr;
        return;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Inkbrook", nullptr);
}

SoundPlayer::~SoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

QString SoundPlayer::eventIdForAlias(const QString &alias)
{
    // The comparison is case-sensitive. An unknown alias yields an empty id, which play() refuses.
    for (const AliasEvent &entry : aliasEvents) {
        if (alias == QLatin1String(entry.alias))
            return QString::fromLatin1(entry.eventId);
    }
    return {};
}

bool SoundPlayer::play(const QString &eventId, bool wait)
{
    if (!m_context || eventId.isEmpty())
        return false;
    static uint32_t nextId = 1;
    // A separate id lets the loop below ask about this sound while others are still playing.
    const uint32_t id = nextId++;
    const QByteArray name = eventId.toUtf8();
    if (ca_context_play(m_context, id, CA_PROP_EVENT_ID, name.constData(), nullptr) != CA_SUCCESS)
        return false;
    if (wait) {
        QElapsedTimer clock;
        clock.start();
        int playing = 1;
        // A failed query also ends the wait. The result stays true, since the sound had already
        // been started. The calling thread handles no events meanwhile.
        while (ca_context_playing(m_context, id, &playing) == CA_SUCCESS && playing &&
               clock.elapsed() < longestWaitMs)
            QThread::msleep(10);
    }
    return true;
}
