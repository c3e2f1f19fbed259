#pragma once

#include <QImage>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextImageFormat>
#include <vector>

namespace Rtf
{

// How a table cell joins its neighbours, as its row's definition says (flags).
namespace CellMerge
{
enum : quint8 {
    First = 1,     // \clmgf: the first of cells joined across
    WithLeft = 2,  // \clmrg: joined to the cell on its left
    FirstDown = 4, // \clvmgf: the first of cells joined downwards
    WithAbove = 8, // \clvmrg: joined to the cell above
};
}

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
    // The paragraph about to end holds nothing: its mark, whose format gives it its height, has
    // this one.
    virtual void emptyParagraphMark(const QTextCharFormat &format) { Q_UNUSED(format) }
    // Ends the current paragraph with the properties it had at its end.
    virtual void endParagraph(const QTextBlockFormat &format) = 0;
    virtual void endCell(const QTextBlockFormat &format) = 0;
    // Ends a row; merges holds the CellMerge flags of its cells, in order.
    virtual void endRow(const std::vector<quint8> &merges) = 0;
    // The input is over; the last paragraph gets its properties.
    virtual void finish(const QTextBlockFormat &format) = 0;
    // Told after paragraphs how many of the input's bytes are read; false stops the reading.
    virtual bool goOn(qsizetype read, qsizetype size)
    {
        Q_UNUSED(read)
        Q_UNUSED(size)
        return true;
    }
};

} // namespace Rtf
