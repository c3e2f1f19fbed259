#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

// The document on paper: the one way both printing and the PDF converter make pages.
namespace PagePrinting
{

// The page of a PDF made without a printer: A4 upright, with a narrow border left unprinted.
QPageLayout pdfPageLayout();
// The resolution of a PDF made without a printer, the one a high-resolution printer has.
constexpr int pdfResolution = 1200;

// Paints the whole document, formatted, page after page on the device's printable area, with
// no margin of the document's own. Raises "Cannot print" when the device cannot be painted on.
void print(const QTextDocument &document, QPagedPaintDevice *device);

// The document as a PDF file of the pages print() makes on the PDF page, titled title.
QByteArray pdf(const QTextDocument &document, const QString &title);

} // namespace PagePrinting
