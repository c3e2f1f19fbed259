#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// What poppler-utils read from a PDF file: its text, its pages, its fonts.
namespace PdfTools
{

// The text of every page, as pdftotext extracts it (pages end in a form feed).
QString text(const QString &pdf);
// The value of a line of pdfinfo ("Pages", "Page size", "Title"), or an empty string.
QString info(const QString &pdf, const QString &key);
int pageCount(const QString &pdf);
// The fonts that pdffonts lists.
QString fonts(const QString &pdf);
// A page (counted from 1) as pdftoppm draws it in grey at this resolution.
QImage page(const QString &pdf, int number, int dpi);

} // namespace PdfTools
