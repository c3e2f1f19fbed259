#include "rtf.h"

#include "documentbuilder.h"
#include "interpreter.h"
#include "writer.h"

#include <QTextBlock>
#include <QTextDocument>

namespace Rtf
{

bool isRtf(const QByteArray &data)
{
    qsizetype i = 0;
    while (i < data.size() &&
           (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

namespace
{

// Pictures are no text: their captions may be in text boxes.
bool hasText(const QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (QChar c : text)
            if (!c.isSpace() && c != QChar::ObjectReplacementCharacter)
                return true;
    }
    return false;
}

struct Reading {
    bool stopped = false;
    bool skippedShapes = false;
};

Reading readInto(const QByteArray &data, QTextDocument *doc, LongLines longLines,
                 const LoadParts::Progress &progress, Interpreter::TextBoxes textBoxes)
{
    doc->clear();
    DocumentBuilder builder(doc, longLines, progress);
    Interpreter interpreter(data, doc->defaultFont().family(), builder, textBoxes);
    interpreter.run();
    return {interpreter.stopped(), interpreter.skippedShapes()};
}

} // namespace

bool read(const QByteArray &data, QTextDocument *doc, LongLines longLines,
          const LoadParts::Progress &progress)
{
    if (!doc || !isRtf(data))
        return false;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    Reading reading = readInto(data, doc, longLines, progress, Interpreter::TextBoxes::Skip);
    // A document all in text boxes (a flyer, a form) would show nothing: its boxes' text is
    // then its text.
    if (!reading.stopped && reading.skippedShapes && !hasText(*doc))
        reading = readInto(data, doc, longLines, progress, Interpreter::TextBoxes::Read);
    if (reading.stopped)
        doc->clear();
    doc->setUndoRedoEnabled(undo);
    return true;
}

QByteArray write(const QTextDocument &doc)
{
    QByteArray rtf;
    writeTo(doc, [&](QByteArrayView piece) { rtf += piece; });
    return rtf;
}

void writeTo(const QTextDocument &doc, const ByteSink &sink)
{
    Writer(doc, sink).write();
}

} // namespace Rtf
