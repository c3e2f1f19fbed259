#include "pdfpages.h"

#include "pdffile.h"
#include "pdffont.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QtMath>
#include <cmath>
#include <vector>

using PdfSyntax::number;

namespace
{

bool simpleScript(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        break;
    default:
        return false;
    }
    return !c.isMark() && !c.isSurrogate() && c != QChar::ObjectReplacementCharacter &&
           c != QChar::SoftHyphen && c.category() != QChar::Other_Format;
}

bool simpleFormat(const QTextCharFormat &format)
{
    const auto plainBrush = [](const QBrush &brush) {
        return brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern;
    };
    const QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    return !format.isImageFormat() && !format.isAnchor() &&
           format.verticalAlignment() == QTextCharFormat::AlignNormal &&
           (underline == QTextCharFormat::NoUnderline ||
            underline == QTextCharFormat::SingleUnderline) &&
           !format.fontOverline() && format.fontCapitalization() == QFont::MixedCase &&
           format.textOutline().style() == Qt::NoPen && plainBrush(format.foreground()) &&
           plainBrush(format.background());
}

// Formatted text alone: what the writer draws as the document's layout paints it.
bool onlyFormattedText(const QTextDocument &pages)
{
    if (!pages.rootFrame()->childFrames().isEmpty())
        return false;
    for (QTextBlock block = pages.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (block.textList() || format.background().style() != Qt::NoBrush ||
            block.textDirection() != Qt::LeftToRight ||
            format.hasProperty(QTextFormat::BlockMarker))
            return false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!simpleFormat(it.fragment().charFormat()))
                return false;
            for (const QChar c : it.fragment().text()) {
                if (!simpleScript(c))
                    return false;
            }
        }
    }
    return true;
}

QColor inkOf(const QTextCharFormat &format)
{
    return format.foreground().style() == Qt::NoBrush
               ? QAbstractTextDocumentLayout::PaintContext().palette.color(QPalette::Text)
               : format.foreground().color();
}

QByteArray filledRect(qreal x, qreal y, qreal width, qreal height)
{
    return number(x) + ' ' + number(y) + ' ' + number(width) + ' ' + number(height) + " re f\n";
}

// What a page shows, in the order it is painted: backgrounds, text, then lines over the text.
struct Page {
    QByteArray backgrounds, text, lines;
};

// Draws the glyphs and lines of a laid-out document into the pages of a PDF, in the layout's
// device pixels, each page's from its top.
class Writer
{
public:
    Writer(const QTextDocument &pages, qreal pageHeight)
        : m_document(pages), m_pageHeight(pageHeight), m_pages(size_t(qMax(1, pages.pageCount())))
    {
    }

    bool drawAll()
    {
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!drawFragment(block, it.fragment()))
                    return false;
            }
        }
        return true;
    }

    QByteArray file(const QPageLayout &layout, int resolution, const QString &title) const
    {
        PdfFile pdf;
        const int catalog = pdf.reserve();
        const int pageTree = pdf.reserve();
        const int info = pdf.add("<< /Title " + PdfSyntax::textString(title) +
                                 " /Producer (Inkbrook) /Creator (Inkbrook) >>");
        QByteArray fonts;
        for (size_t i = 0; i < m_fonts.size(); ++i)
            fonts += "/F" + QByteArray::number(qulonglong(i)) + ' ' +
                     QByteArray::number(m_fonts[i]->write(&pdf, int(i))) + " 0 R ";
        const int resources = pdf.add("<< /Font << " + fonts + ">> >>");

        const QRectF paper = layout.fullRect(QPageLayout::Point);
        const qreal scale = 72.0 / resolution;
        // Device pixels from the printable area's top left, downwards, to points upwards; the
        // area begins at a whole device pixel, as on a printer.
        const QPointF area = QPointF(layout.paintRectPixels(resolution).topLeft()) * scale;
        const QByteArray toPoints = number(scale) + " 0 0 " + number(-scale) + ' ' +
                                    number(area.x()) + ' ' + number(paper.height() - area.y()) +
                                    " cm\n";
        QByteArray kids;
        for (const Page &page : m_pages) {
            const int content =
                pdf.addStream("q\n" + toPoints + page.backgrounds + page.text + page.lines + "Q\n");
            const int object =
                pdf.add("<< /Type /Page /Parent " + QByteArray::number(pageTree) +
                        " 0 R /MediaBox [0 0 " + number(paper.width()) + ' ' +
                        number(paper.height()) + "] /Resources " + QByteArray::number(resources) +
                        " 0 R /Contents " + QByteArray::number(content) + " 0 R >>");
            kids += QByteArray::number(object) + " 0 R ";
        }
        pdf.set(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                              QByteArray::number(qulonglong(m_pages.size())) + " >>");
        pdf.set(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pageTree) + " 0 R >>");
        return pdf.file(catalog, info);
    }

private:
    // The page that a point of the layout is on, and the point's height on that page. Each line
    // of the layout is on one page.
    Page &pageAt(qreal y) { return m_pages[size_t(pageIndex(y))]; }
    qsizetype pageIndex(qreal y) const
    {
        return qBound(qsizetype(0), qsizetype(y / m_pageHeight), qsizetype(m_pages.size()) - 1);
    }
    qreal onPage(qreal y) const { return y - pageIndex(y) * m_pageHeight; }

    bool drawFragment(const QTextBlock &block, const QTextFragment &fragment)
    {
        const QTextCharFormat format = fragment.charFormat();
        const QTextLayout *layout = block.layout();
        const int from = fragment.position() - block.position();
        drawLineParts(*layout, from, fragment.length(), format);
        const QByteArray ink = PdfSyntax::fillColour(inkOf(format));
        const QString text = fragment.text();
        // The fragment's characters in the font of its runs, looked up once for all of them.
        int charactersFont = -1;
        PdfFont::Characters characters;
        for (const QGlyphRun &run : layout->glyphRuns(from, fragment.length())) {
            const int font = fontFor(run.rawFont(), format);
            if (font < 0)
                return false;
            if (font != charactersFont) {
                characters = m_fonts[size_t(font)]->charactersOf(text);
                charactersFont = font;
            }
            if (!m_fonts[size_t(font)]->addGlyphs(run, characters))
                return false;
            drawRun(run, layout->position(), font, ink);
        }
        return true;
    }

    // The run's glyphs as text objects, one for each line, each glyph where the layout put it.
    void drawRun(const QGlyphRun &run, const QPointF &origin, int font, const QByteArray &ink)
    {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const PdfFont &pdfFont = *m_fonts[size_t(font)];
        const qreal size = run.rawFont().pixelSize();
        QByteArray *out = nullptr;
        qreal lineY = 0;
        qreal penX = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPointF at = origin + positions[i];
            if (!out || at.y() != lineY) {
                if (out)
                    out->append(")] TJ ET\n");
                out = &pageAt(at.y()).text;
                lineY = at.y();
                penX = at.x();
                out->append("BT /F" + QByteArray::number(font) + ' ' + number(size) + " Tf " + ink +
                            "1 0 0 -1 " + number(at.x()) + ' ' + number(onPage(at.y())) + " Tm [(");
            }
            // A reader moves its pen on by the widths the font lists; the shift takes the pen to
            // the glyph's place. The pen is followed as the reader moves it, so that the
            // shifts' rounding does not add up along a line.
            const int shift = qRound((penX - at.x()) * 1000 / size);
            if (shift != 0) {
                out->append(')' + QByteArray::number(shift) + '(');
                penX -= shift * size / 1000;
            }
            PdfSyntax::appendCode(out, glyphs[i]);
            penX += pdfFont.advance(glyphs[i]) * size / 1000;
        }
        if (out)
            out->append(")] TJ ET\n");
    }

    // The background, underline and strike-out of the fragment's part of each line.
    void drawLineParts(const QTextLayout &layout, int from, int length,
                       const QTextCharFormat &format)
    {
        const bool background = format.background().style() != Qt::NoBrush;
        const bool underline =
            format.underlineStyle() == QTextCharFormat::SingleUnderline || format.fontUnderline();
        const bool strike = format.fontStrikeOut();
        if (!background && !underline && !strike)
            return;
        const QFontMetricsF metrics(format.font(), m_document.documentLayout()->paintDevice());
        const QByteArray ink = PdfSyntax::fillColour(inkOf(format));
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const int start = qMax(from, line.textStart());
            const int end = qMin(from + length, line.textStart() + line.textLength());
            if (start >= end)
                continue;
            const qreal left = layout.position().x() + line.cursorToX(start);
            const qreal right = layout.position().x() + line.cursorToX(end);
            const qreal top = layout.position().y() + line.y();
            Page &page = pageAt(top);
            const qreal y = onPage(top);
            if (background)
                page.backgrounds += PdfSyntax::fillColour(format.background().color()) +
                                    filledRect(left, y, right - left, line.height());
            // Lines as the layout's painter draws them: the underline just below the font's
            // underline position, the strike-out a third of the ascent above the baseline.
            const qreal baseline = y + line.ascent();
            const qreal thickness = metrics.lineWidth();
            const qreal x = qFloor(left), width = qFloor(right) - x;
            if (underline) {
                qreal offset = std::ceil(metrics.underlinePos()) + 0.5;
                if (metrics.underlinePos() <= metrics.descent())
                    offset = qMin(offset, metrics.descent() - 0.5);
                page.lines +=
                    ink + filledRect(x, baseline + offset - thickness / 2, width, thickness);
            }
            if (strike)
                page.lines += ink + filledRect(x, baseline - metrics.ascent() / 3 - thickness / 2,
                                               width, thickness);
        }
    }

    // The number of the run's font, taken the first time; -1 for a face that Qt would make
    // up from another, one without TrueType outlines, or a size under a device pixel.
    int fontFor(const QRawFont &raw, const QTextCharFormat &format)
    {
        if (raw.pixelSize() < 1)
            return -1;
        const bool madeBold = format.font().bold() && raw.weight() < QFont::DemiBold;
        const bool madeItalic = format.font().italic() && raw.style() == QFont::StyleNormal;
        if (madeBold || madeItalic)
            return -1;
        const QString face = raw.familyName() + QLatin1Char('\n') + raw.styleName();
        const auto found = m_fontNumbers.constFind(face);
        if (found != m_fontNumbers.constEnd())
            return *found;
        std::unique_ptr<PdfFont> font = PdfFont::of(raw);
        if (!font)
            return -1;
        m_fonts.push_back(std::move(font));
        m_fontNumbers.insert(face, int(m_fonts.size() - 1));
        return int(m_fonts.size() - 1);
    }

    const QTextDocument &m_document;
    const qreal m_pageHeight;
    std::vector<Page> m_pages;
    std::vector<std::unique_ptr<PdfFont>> m_fonts;
    QHash<QString, int> m_fontNumbers;
};

} // namespace

namespace PdfPages
{

std::optional<QByteArray> write(const QTextDocument &pages, qreal pageHeight,
                                const QPageLayout &layout, int resolution, const QString &title)
{
    if (!onlyFormattedText(pages))
        return std::nullopt;
    Writer writer(pages, pageHeight);
    if (!writer.drawAll())
        return std::nullopt;
    return writer.file(layout, resolution, title);
}

} // namespace PdfPages
