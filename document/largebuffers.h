#pragma once

#include <QByteArray>
#include <QString>

// Buffers for a whole file's bytes or text, which are filled at once straight after they are
// made. They are not filled in yet. Their memory is asked for in huge pages where the
// system allows it: filling a buffer of many megabytes then takes a few hundred page faults
// instead of thousands, which makes a large file open noticeably faster.
namespace LargeBuffers
{

QByteArray bytes(qsizetype size);
QString text(qsizetype size);

} // namespace LargeBuffers
