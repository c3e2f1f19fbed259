#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// Where the shared RTF corpus is: the build's guess, unless the environment names it.
inline QString corpusDir()
{
    return qEnvironmentVariable("INKBROOK_CORPUS_DIR", QStringLiteral(INKBROOK_CORPUS_DIR));
}

// The RTF files of the shared corpus and of the project's own, each with LibreOffice's text of
// it in expected/NAME.txt beside it; none when neither corpus is there.
inline QStringList corpusFiles()
{
    QStringList files;
    for (const QString &folder : {corpusDir(), QStringLiteral(INKBROOK_PROJECT_CORPUS_DIR)}) {
        const QDir dir(folder);
        for (const QString &file :
             dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
            files << dir.filePath(file);
    }
    return files;
}
