#pragma once

#include "bytesink.h"

#include <QByteArray>
#include <QString>

// Whole-file reads and writes, with the errors the program reports.
namespace FileIO {

// Raises "Cannot open file %s" or "Failed to Load Stream".
QByteArray read(const QString &path);

// Writes a new file and puts it in place of the old one only when it is completely written,
// so a failure leaves the earlier file as it was. Raises "Cannot create file %s" or "Failed
// to Save Stream".
void write(const QString &path, const QByteArray &bytes);
// The same, for content that hands its bytes to a sink as it makes them.
void write(const QString &path, const std::function<void(const ByteSink &)> &content);

} // namespace FileIO
