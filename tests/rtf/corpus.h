#pragma once

#include <QString>

// Where the shared RTF corpus is: the build's guess, unless the environment names it.
inline QString corpusDir()
{
    return qEnvironmentVariable("INKBROOK_CORPUS_DIR", QStringLiteral(INKBROOK_CORPUS_DIR));
}
