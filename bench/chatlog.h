#pragma once

#include <QByteArray>

// A chat log as users keep them: a time stamp, a nick and eight words per line, some of them
// accented. The same lines as UTF-8 text and as RTF in the old rich edit style (the time
// coloured, the nick bold, accents as \'hh). Always the same bytes for the same line count.
namespace ChatLog
{

QByteArray text(int lines);
QByteArray rtf(int lines);

} // namespace ChatLog
