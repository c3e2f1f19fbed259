#pragma once

#include <QByteArray>
#include <QString>

// File names as the system keeps them: any string of bytes. Qt reads names as UTF-8 and loses
// the bytes that are not; these functions keep each such byte as one of the lone surrogates
// U+DC80..U+DCFF, so that a name from the command line opens, and saves back to, the very
// file it named.
namespace LocalPath
{

// The name read as UTF-8, each byte that is not part of valid UTF-8 kept as U+DC00 + byte.
QString fromBytes(const QByteArray &bytes);
// The bytes that fromBytes read the name from; other names in UTF-8.
QByteArray toBytes(const QString &path);
// The name for showing to the user: each kept byte shows as U+FFFD.
QString readable(const QString &path);
// The path made absolute with the current folder and cleaned of "." and "..", keeping every
// byte of both (Qt's own absolute paths lose those of the current folder that are not UTF-8,
// and Qt keeps a name as it is only when it is absolute and clean already).
QString absolute(const QString &path);
// Whether something of that name exists (a symbolic link counts by what it points to).
bool exists(const QString &path);

} // namespace LocalPath
