#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// Converts documents without a window, reading and writing each exactly as the editor does.
namespace Converter
{

// Writes NAME.FORMAT into outputFolder for each file; a file that cannot be read or written
// is reported on errors and the others are still converted. Returns the exit status: 0 when
// every file was converted, 1 otherwise.
int run(const QString &format, const QString &outputFolder, const QStringList &files,
        QTextStream &errors);

} // namespace Converter
