#pragma once

#include <QString>

typedef struct ca_context ca_context;

// Plays freedesktop event sounds through libcanberra. Without a sound device every call
// returns at once and silently.
class SoundPlayer
{
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer &) = delete;
    SoundPlayer &operator=(const SoundPlayer &) = delete;

    // The freedesktop event id for one of the program's sound aliases; empty when unknown.
    static QString eventIdForAlias(const QString &alias);

    // Plays the event sound; with wait, returns only when it has ended (bounded).
    // Returns false when nothing could be played.
    bool play(const QString &eventId, bool wait);

private:
    ca_context *m_context = nullptr;
};
