#pragma once

#include <QByteArray>
#include <QString>

namespace Rtf
{

class Sink;

// Interprets the data on a second thread while the sink takes what it reads on this one:
// for a large document, reading the RTF and building the document then run side by side.
// The sink gets exactly the calls a plain run of the interpreter would make, in order.
// An exception thrown on either side ends both and comes out here.
void interpretInParallel(const QByteArray &data, const QString &defaultFamily, Sink &sink);

} // namespace Rtf
