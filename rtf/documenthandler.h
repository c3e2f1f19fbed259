#pragma once

#include <QImage>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextImageFormat>

namespace Rtf
{

// What the interpreter reads, in document order. The document builder puts it into a
// QTextDocument; a test may record it instead.
class DocumentHandler
{
public:
    virtual ~DocumentHandler() = default;

    // Content from now on belongs to a table (true) or to the body (false).
    virtual void setInTable(bool inTable) = 0;
    virtual void text(const QString &text, const QTextCharFormat &format) = 0;
    // A picture: the format names the image, which the document is to hold as a resource.
    virtual void image(const QTextImageFormat &format, const QImage &image) = 0;
    // Ends the current paragraph with the properties it had at its end.
    virtual void endParagraph(const QTextBlockFormat &format) = 0;
    virtual void endCell(const QTextBlockFormat &format) = 0;
    virtual void endRow() = 0;
    // The input is over; the last paragraph gets its properties.
    virtual void finish(const QTextBlockFormat &format) = 0;
};

} // namespace Rtf
