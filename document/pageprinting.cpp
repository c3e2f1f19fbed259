#include "pageprinting.h"

#include "error.h"
#include "pdfpages.h"
#include "rtf/joinedlines.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

namespace
{

// Laying out a paragraph shapes its text into glyphs, and painting it shapes the text again
// unless the glyphs are kept, at some 40 bytes a character. They are kept for the first
// quarter of a million characters, some hundred pages and 10 MB: most documents are shaped
// once, and a very long one does not take twice the memory while it is printed.
constexpr qsizetype keptCharacters = 250'000;

void keepShapedGlyphs(QTextDocument *pages)
{
    qsizetype kept = 0;
    for (QTextBlock block = pages->begin(); block.isValid() && kept < keptCharacters;
         block = block.next()) {
        block.layout()->setCacheEnabled(true);
        kept += block.length();
    }
}

// A copy laid out for the device: the page is the printable area, with no margin of the
// document's own; lines wrap at the page's width whatever the screen does, and a line that
// does not fit moves to the next page.
std::unique_ptr<QTextDocument> pagesFor(const QTextDocument &document, QPagedPaintDevice *device,
                                        const QSizeF &pageSize)
{
    // Each change to a document with a page size lays all of it out again, and a document
    // without one is not laid out: the page comes last, so the copy is laid out once.
    std::unique_ptr<QTextDocument> pages(document.clone());
    pages->setUndoRedoEnabled(false);
    pages->setPageSize(QSizeF(0, 0));
    // Qt draws a paragraph that runs on from one page to the next with the last line of the
    // first page at the top of the next too, cut off by the clip but still in that page's
    // content, where a PDF reader would find it twice: joined lines go on the pages each a
    // paragraph of its own.
    if (JoinedLines::held(document))
        JoinedLines::separate(pages.get());
    pages->setDocumentMargin(0);
    QTextOption wrapped = pages->defaultTextOption();
    wrapped.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pages->setDefaultTextOption(wrapped);
    pages->documentLayout()->setPaintDevice(device);
    keepShapedGlyphs(pages.get());
    pages->setPageSize(pageSize);
    return pages;
}

// Paints the laid-out pages one after the other, each on a page of the device, and ends the
// painting.
void paintPages(const QTextDocument &pages, const QSizeF &pageSize, QPagedPaintDevice *device,
                QPainter *painter)
{
    const int pageCount = pages.pageCount();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !device->newPage())
            throw Error(QStringLiteral("Cannot print"));
        const QRectF area(QPointF(0, page * pageSize.height()), pageSize);
        painter->save();
        painter->translate(0, -area.top());
        painter->setClipRect(area);
        // The page ends just before the next one starts: a line at the very top of the next
        // page, cut off here by the clip, would still leave its text in this page's content.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area.adjusted(0, 0, 0, -1);
        pages.documentLayout()->draw(painter, context);
        painter->restore();
    }
    if (!painter->end())
        throw Error(QStringLiteral("Cannot print"));
}

} // namespace

namespace PagePrinting
{

QPageLayout pdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Point);
}

void print(const QTextDocument &document, QPagedPaintDevice *device)
{
    QPainter painter(device);
    if (!painter.isActive())
        throw Error(QStringLiteral("Cannot print"));
    const QSizeF pageSize = device->pageLayout().paintRectPixels(device->logicalDpiX()).size();
    paintPages(*pagesFor(document, device, pageSize), pageSize, device, &painter);
}

QByteArray pdf(const QTextDocument &document, const QString &title)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageLayout(pdfPageLayout());
    writer.setResolution(pdfResolution);
    writer.setTitle(title);
    // Formatted text is written straight from its layout; anything else is painted through
    // Qt's PDF writer, on the same pages. So is a document longer than the glyphs kept: the
    // writer holds every paragraph's glyphs once it has asked for them, where painting lets
    // go of each paragraph's after it.
    const QSizeF pageSize = writer.pageLayout().paintRectPixels(pdfResolution).size();
    const std::unique_ptr<QTextDocument> pages = pagesFor(document, &writer, pageSize);
    if (pages->characterCount() <= keptCharacters) {
        if (const std::optional<QByteArray> written =
                PdfPages::write(*pages, pageSize.height(), pdfPageLayout(), pdfResolution, title))
            return *written;
    }
    QPainter painter(&writer);
    if (!painter.isActive())
        throw Error(QStringLiteral("Cannot print"));
    paintPages(*pages, pageSize, &writer, &painter);
    return pdf.data();
}

} // namespace PagePrinting
