#include "rtf.h"

#include "documentbuilder.h"
#include "interpreter.h"
#include "pipeline.h"
#include "writer.h"

#include <QTextDocument>

namespace Rtf
{

namespace
{

// Smaller documents are read on one thread: a second one would not pay for itself.
constexpr qsizetype ParallelReadSize = 256 * 1024;

} // namespace

bool isRtf(const QByteArray &data)
{
    qsizetype i = 0;
    while (i < data.size() &&
           (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

bool read(const QByteArray &data, QTextDocument *doc)
{
    if (!doc || !isRtf(data))
        return false;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    {
        DocumentBuilder builder(doc);
        const QString family = doc->defaultFont().family();
        if (data.size() >= ParallelReadSize)
            interpretInParallel(data, family, builder);
        else
            Interpreter(data, family, builder).run();
    }
    doc->setUndoRedoEnabled(undo);
    return true;
}

QByteArray write(const QTextDocument &doc)
{
    return Writer(doc).write();
}

} // namespace Rtf
