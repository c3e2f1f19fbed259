#include "pageprinting.h"

#include "error.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <memory>

namespace
{

// A copy laid out for the device: the page is the printable area, with no margin of the
// document's own; lines wrap at the page's width whatever the screen does, and a line that
// does not fit moves to the next page.
std::unique_ptr<QTextDocument> pagesFor(const QTextDocument &document, QPagedPaintDevice *device,
                                        const QSizeF &pageSize)
{
    // Each change to a document with a page size lays all of it out again, and a document
    // without one is not laid out: the page comes last, so the copy is laid out once.
    std::unique_ptr<QTextDocument> pages(document.clone());
    pages->setPageSize(QSizeF(0, 0));
    pages->setDocumentMargin(0);
    QTextOption wrapped = pages->defaultTextOption();
    wrapped.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pages->setDefaultTextOption(wrapped);
    pages->documentLayout()->setPaintDevice(device);
    pages->setPageSize(pageSize);
    return pages;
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
    const std::unique_ptr<QTextDocument> pages = pagesFor(document, device, pageSize);
    const int pageCount = pages->pageCount();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !device->newPage())
            throw Error(QStringLiteral("Cannot print"));
        const QRectF area(QPointF(0, page * pageSize.height()), pageSize);
        painter.save();
        painter.translate(0, -area.top());
        painter.setClipRect(area);
        // The page ends just before the next one starts: a line at the very top of the next
        // page, cut off here by the clip, would still leave its text in this page's content.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area.adjusted(0, 0, 0, -1);
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end())
        throw Error(QStringLiteral("Cannot print"));
}

} // namespace PagePrinting
