#pragma once

#include "bytesink.h"

#include <QByteArray>
#include <QString>

// Whole-file reads and writes, with the errors the program reports.
namespace FileIO
{

// Reads a regular file; any other (a pipe, a device) is refused at once. Raises "Cannot open
// file %s" or "Failed to Load Stream".
QByteArray read(const QString &path);

// Writes a new file and puts it in place of the old one only when it is completely written,
// so a failure leaves the earlier file as it was; the new file keeps the old one's permissions
// and, where the system allows, its owner and group. A symbolic link stays, and the file it
// ends in is replaced. A pipe or a device is written into instead. Raises "Cannot create file
// %s" or "Failed to Save Stream".
void write(const QString &path, const QByteArray &bytes);
// The same, for content that hands its bytes to a sink as it makes them.
void write(const QString &path, const std::function<void(const ByteSink &)> &content);

} // namespace FileIO
