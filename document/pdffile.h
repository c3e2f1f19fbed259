#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <vector>

// The syntax of PDF files: numbers, strings and colours as a page's content and a file's
// objects write them.
namespace PdfSyntax
{

// A number with no exponent and at most three decimals.
QByteArray number(qreal value);
// Four hexadecimal digits, as glyph numbers and UTF-16 units are written.
void appendHex16(QByteArray *out, uint value);
// A glyph's two-byte code in a literal string, the string's own characters escaped.
void appendCode(QByteArray *out, uint code);
// A text string: UTF-16 with a byte-order mark, in hexadecimal.
QByteArray textString(const QString &text);
// The operator that sets the colour for filling ("rg").
QByteArray fillColour(const QColor &colour);

} // namespace PdfSyntax

// The objects of a PDF file, numbered from 1, and the file made of them.
class PdfFile
{
public:
    // A number for an object whose body is set later.
    int reserve();
    void set(int object, const QByteArray &body);
    int add(const QByteArray &body);
    // A stream, compressed, with these entries besides its length and filter.
    int addStream(const QByteArray &data, const QByteArray &entries = QByteArray());

    // The file: its objects, their cross-reference table and the trailer naming the catalog
    // and the document's information.
    QByteArray file(int catalog, int info) const;

private:
    std::vector<QByteArray> m_objects;
};
