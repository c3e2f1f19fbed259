#pragma once

#include <QString>
#include <cstdint>

// Program-wide values of the editor window, each owned by one concern.

// The document's file: its full path, or "Untitled" when it has none.
extern QString CurrentFile;
// Whether typing inserts (true) or overwrites, as the status bar shows it.
extern bool InsertMode;
// Where the next Find Next starts, as a character position.
extern int FindPos;
// The walking figure of the title banner: its x and its step of the walk (1 to 4).
extern int32_t BannerX;
extern int32_t BannerPhase;

// The window title shows this before the name of the document's file.
extern const QString TitlePrefix;
extern const QString Untitled;
