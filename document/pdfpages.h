#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <optional>

class QTextDocument;

// A PDF written straight from a document laid out on pages: the glyphs that the layout placed,
// in the fonts it chose (TrueType fonts, embedded as subsets), with their colours, backgrounds,
// underlines and strike-outs. It takes half the time of painting the pages through Qt's PDF
// writer, which looks up every character of every font to map glyphs back to text.
namespace PdfPages
{

// The document, laid out on pages of pageHeight device pixels at this resolution, as a PDF of
// the layout's pages and margins; nothing when the document holds more than formatted text
// (tables, frames, lists, pictures, paragraph backgrounds, other kinds of underline, raised
// text), text in scripts that are shaped, a face that Qt would make up, a font without
// TrueType outlines or a glyph that stands for no single character.
std::optional<QByteArray> write(const QTextDocument &pages, qreal pageHeight,
                                const QPageLayout &layout, int resolution, const QString &title);

} // namespace PdfPages
