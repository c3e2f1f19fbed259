#include "lazylayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>
#include <cmath>

namespace
{

// The alignment as it falls on the page: left and right swap in right-to-left text unless
// the alignment is absolute.
Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft)
            alignment ^= (Qt::AlignLeft | Qt::AlignRight);
        alignment |= Qt::AlignAbsolute;
    }
    return alignment;
}

// Qt shapes a paragraph's text anew for every drawing and every caret move unless its layout
// keeps the shaped text. In a long paragraph that reshaping is what a keystroke or a blink of
// the caret waits for, so such a paragraph keeps it, at about 40 bytes a character.
bool keepsShapedText(const QTextBlock &block)
{
    return block.length() > 2000;
}

// Paragraphs changed together with at most this many are laid out at once; more count with
// estimates until they are looked at.
constexpr int layOutAtOnce = 16;
// Repaints everything below a point.
constexpr qreal everything = 1e9;

// Pictures are drawn by the handler Qt's own layout uses; a layout of a scratch document
// hands it over.
QObject *takePictureHandler()
{
    QTextDocument scratch;
    QTextObjectInterface *handler =
        scratch.documentLayout()->handlerForObject(QTextFormat::ImageObject);
    auto *object = dynamic_cast<QObject *>(handler);
    if (object)
        object->setParent(nullptr);
    return object;
}

// The height of a line of text in the font, as laid out: it differs from the font's own
// height by its rounding.
qreal lineHeight(const QFont &font)
{
    QTextLayout probe(QStringLiteral("x"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setNumColumns(1);
    const qreal height = line.height();
    probe.endLayout();
    return height;
}

} // namespace

LazyDocumentLayout::LazyDocumentLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
{
    if (QObject *pictures = takePictureHandler()) {
        pictures->setParent(this);
        registerHandler(QTextFormat::ImageObject, pictures);
    }
}

qreal LazyDocumentLayout::margin() const
{
    return document()->documentMargin();
}

qreal LazyDocumentLayout::textWidth() const
{
    return qMax<qreal>(0, document()->pageSize().width() - 2 * margin());
}

bool LazyDocumentLayout::wraps() const
{
    return document()->defaultTextOption().wrapMode() != QTextOption::NoWrap;
}

LazyDocumentLayout::Spacing LazyDocumentLayout::spacing(const QTextBlock &block) const
{
    const int index = block.blockFormatIndex();
    auto found = m_spacings.find(index);
    if (found == m_spacings.end()) {
        const QTextBlockFormat format = block.blockFormat();
        found = m_spacings.insert(
            index, {format.topMargin(), format.bottomMargin(), format.objectIndex() != -1});
    }
    return *found;
}

LazyDocumentLayout::LineMetrics LazyDocumentLayout::lineMetrics(const QTextBlock &block) const
{
    const int index = block.charFormatIndex();
    auto found = m_lineMetrics.find(index);
    if (found == m_lineMetrics.end()) {
        const QFont font = block.charFormat().font().resolve(document()->defaultFont());
        found =
            m_lineMetrics.insert(index, {lineHeight(font), QFontMetricsF(font).averageCharWidth()});
    }
    return *found;
}

HeightIndex::Entry LazyDocumentLayout::estimate(const QTextBlock &block, const Spacing &space,
                                                const LineMetrics &metrics, qreal wrapWidth) const
{
    // Each line of the paragraph, up to a line separator, is one line or wraps on its own.
    int lines = 0;
    const QString text = block.text();
    for (qsizetype from = 0;;) {
        const qsizetype separator = text.indexOf(QChar::LineSeparator, from);
        const qsizetype length = (separator < 0 ? text.size() : separator) - from + 1;
        lines +=
            wrapWidth > 0 ? qMax(1, int(std::ceil(length * metrics.charWidth / wrapWidth))) : 1;
        if (separator < 0)
            break;
        from = separator + 1;
    }
    return {space.top + space.bottom + lines * metrics.height, lines, false};
}

void LazyDocumentLayout::documentChanged(int position, int charsRemoved, int charsAdded)
{
    if (onlyTheWidthChanged(position, charsRemoved, charsAdded)) {
        forgetLineLayouts();
        emit update(QRectF(0, 0, everything, everything));
        reportSize();
        return;
    }
    const Change change = changedParagraphs(position, charsAdded);
    const bool whole = change.first.blockNumber() == 0 && change.oldCount == m_heights.count();
    const qreal top = m_heights.top(change.first.blockNumber());
    const qreal heightBefore = m_heights.total();
    if (whole)
        replaceAll();
    else
        replaceParagraphs(change.first, change.oldCount, change.newCount);

    if (!document()->rootFrame()->childFrames().isEmpty())
        m_unsuitable = true;
    if (m_unsuitable)
        emit unsuitable();

    const bool sameHeight = !whole && m_heights.total() == heightBefore;
    const qreal changed =
        sameHeight ? m_heights.top(change.first.blockNumber() + change.newCount) - top : everything;
    emit update(QRectF(0, margin() + top, everything, changed));
    reportSize();
}

LazyDocumentLayout::Change LazyDocumentLayout::changedParagraphs(int position, int charsAdded) const
{
    const QTextDocument *doc = document();
    const int count = doc->blockCount();
    const int lastPosition = doc->characterCount() - 1;
    const QTextBlock first = doc->findBlock(qBound(0, position, lastPosition));
    int newLast = doc->findBlock(qBound(0, position + charsAdded, lastPosition)).blockNumber();
    int oldLast = newLast - (count - m_heights.count());
    // The paragraph after the change too: its space above depends on the one before.
    if (newLast + 1 < count) {
        ++newLast;
        ++oldLast;
    }
    const int firstNumber = first.blockNumber();
    if (oldLast < firstNumber - 1 || oldLast >= m_heights.count())
        return {doc->begin(), m_heights.count(), count}; // not as told: all of it anew
    return {first, oldLast - firstNumber + 1, newLast - firstNumber + 1};
}

bool LazyDocumentLayout::onlyTheWidthChanged(int position, int charsRemoved, int charsAdded)
{
    // A new page width is told as a change of everything, on its own; without word wrap it
    // moves aligned lines sideways but changes no height.
    const qreal width = textWidth();
    const bool widthChanged = width != m_width;
    m_width = width;
    return widthChanged && !wraps() && position == 0 && charsRemoved == 0 &&
           charsAdded == document()->characterCount() &&
           m_heights.count() == document()->blockCount();
}

void LazyDocumentLayout::forgetLineLayouts()
{
    for (int number = 0; number < m_heights.count(); ++number) {
        HeightIndex::Entry entry = m_heights.at(number);
        if (!entry.measured)
            continue;
        entry.measured = false;
        m_heights.set(number, entry);
        document()->findBlockByNumber(number).layout()->clearLayout();
    }
}

void LazyDocumentLayout::replaceAll()
{
    m_spacings.clear();
    m_lineMetrics.clear();
    m_unsuitable = false;
    replaceParagraphs(document()->begin(), m_heights.count(), document()->blockCount());
}

void LazyDocumentLayout::replaceParagraphs(QTextBlock first, int oldCount, int newCount)
{
    // Every paragraph of the change is estimated with the first one's font: looking up each
    // one's would cost more than the estimate is worth.
    const LineMetrics metrics = lineMetrics(first);
    const qreal wrapWidth = wraps() ? textWidth() : 0;
    std::vector<HeightIndex::Entry> entries;
    entries.reserve(size_t(newCount));
    int formatIndex = -1;
    Spacing space{};
    QTextBlock block = first;
    for (int i = 0; i < newCount; ++i, block = block.next()) {
        if (block.blockFormatIndex() != formatIndex) {
            formatIndex = block.blockFormatIndex();
            space = spacing(block);
            m_unsuitable = m_unsuitable || space.listed;
        }
        entries.push_back(estimate(block, space, metrics, wrapWidth));
    }
    const int firstNumber = first.blockNumber();
    // Setting entries one by one costs more than building the index anew beyond a few.
    if (oldCount == newCount && newCount <= layOutAtOnce) {
        for (int i = 0; i < newCount; ++i)
            m_heights.set(firstNumber + i, entries[size_t(i)]);
    } else {
        m_heights.replace(firstNumber, oldCount, entries);
    }
    if (newCount > layOutAtOnce)
        return;
    block = first;
    for (int i = 0; i < newCount; ++i, block = block.next())
        layOut(block);
}

void LazyDocumentLayout::layOut(const QTextBlock &block) const
{
    const QTextDocument *doc = document();
    const QTextBlockFormat format = block.blockFormat();
    const Qt::LayoutDirection direction = block.textDirection();
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(direction);
    option.setAlignment(visualAlignment(direction, format.alignment()));
    option.setUseDesignMetrics(doc->useDesignMetrics());
    if (format.nonBreakableLines())
        option.setWrapMode(QTextOption::NoWrap);

    const qreal indent = format.indent() * doc->indentWidth();
    const qreal left = margin() + format.leftMargin() + indent;
    const qreal width = textWidth() - format.leftMargin() - format.rightMargin() - indent;
    const qreal firstIndent = format.textIndent();
    const QTextBlock previous = block.previous();
    qreal y = previous.isValid() ? qMax(format.topMargin(), spacing(previous).bottom)
                                 : format.topMargin();

    QTextLayout *layout = block.layout();
    layout->setTextOption(option);
    layout->setPosition(QPointF());
    layout->setCacheEnabled(keepsShapedText(block));
    layout->beginLayout();
    int lines = 0;
    qreal widest = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const qreal shift = lines++ == 0 ? firstIndent : 0;
        line.setLineWidth(qMax<qreal>(0, width - shift));
        // An unbroken line wider than the page starts at the left, whatever its alignment.
        if (line.naturalTextWidth() > line.width())
            line.setLineWidth(line.naturalTextWidth());
        line.setPosition(QPointF(direction == Qt::RightToLeft ? left : left + shift, y));
        y += line.height();
        widest = qMax(widest, line.x() + line.naturalTextWidth());
    }
    layout->endLayout();
    m_heights.set(block.blockNumber(), {y, lines, true, widest});
}

void LazyDocumentLayout::ensureLaidOut(const QTextBlock &block) const
{
    syncWithDocument();
    if (m_heights.at(block.blockNumber()).measured && block.layout()->lineCount() > 0)
        return;
    layOut(block);
    sizeMayHaveChanged();
}

void LazyDocumentLayout::syncWithDocument() const
{
    // Someone asking between a change and its notice gets the whole document estimated anew.
    if (m_heights.count() != document()->blockCount())
        const_cast<LazyDocumentLayout *>(this)->replaceAll();
}

qreal LazyDocumentLayout::blockTop(const QTextBlock &block) const
{
    return margin() + m_heights.top(block.blockNumber());
}

QTextBlock LazyDocumentLayout::blockAt(qreal y) const
{
    syncWithDocument();
    return document()->findBlockByNumber(m_heights.indexAt(y - margin()));
}

QSizeF LazyDocumentLayout::documentSize() const
{
    syncWithDocument();
    const qreal pageWidth = document()->pageSize().width();
    const qreal width = wraps() ? pageWidth : qMax(pageWidth, m_heights.widest() + margin());
    return QSizeF(width, m_heights.total() + 2 * margin());
}

void LazyDocumentLayout::sizeMayHaveChanged() const
{
    if (m_sizeReportPending || documentSize() == m_reportedSize)
        return;
    // Heights become known while drawing or answering; the news waits until that is done.
    m_sizeReportPending = true;
    auto *self = const_cast<LazyDocumentLayout *>(this);
    QTimer::singleShot(0, self, [self] {
        self->m_sizeReportPending = false;
        self->reportSize();
    });
}

void LazyDocumentLayout::reportSize()
{
    const QSizeF size = documentSize();
    if (size == m_reportedSize)
        return;
    m_reportedSize = size;
    emit documentSizeChanged(size);
}

int LazyDocumentLayout::lineCount() const
{
    syncWithDocument();
    // Without word wrap the estimates count the lines exactly.
    if (wraps() && m_heights.estimatedCount() > 0) {
        int number = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (!m_heights.at(number++).measured)
                layOut(block);
        }
        sizeMayHaveChanged();
    }
    return m_heights.totalLines();
}

QRectF LazyDocumentLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF LazyDocumentLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid())
        return QRectF();
    ensureLaidOut(block);
    return QRectF(0, blockTop(block), documentSize().width(),
                  m_heights.at(block.blockNumber()).height);
}

int LazyDocumentLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    const QTextBlock block = blockAt(point.y());
    if (!block.isValid())
        return -1;
    ensureLaidOut(block);
    const QPointF at = point - QPointF(0, blockTop(block));
    const QTextLayout *layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (at.y() >= line.y() + line.height() && i + 1 < layout->lineCount())
            continue;
        if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(at))
            return -1;
        return block.position() + line.xToCursor(at.x());
    }
    return block.position();
}

void LazyDocumentLayout::draw(QPainter *painter, const PaintContext &context)
{
    const QRectF clip =
        context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = blockAt(clip.top()); block.isValid(); block = block.next()) {
        ensureLaidOut(block);
        const qreal top = blockTop(block);
        if (top > clip.bottom())
            break;
        drawBlock(painter, context, block, QPointF(0, top), clip);
    }
}

QList<QTextLayout::FormatRange> LazyDocumentLayout::selectionRanges(const PaintContext &context,
                                                                    const QTextBlock &block) const
{
    QList<QTextLayout::FormatRange> ranges;
    const int position = block.position();
    const int length = block.length();
    for (const Selection &selection : context.selections) {
        const int start = selection.cursor.selectionStart() - position;
        const int end = selection.cursor.selectionEnd() - position;
        if (start < length && end > 0 && end > start) {
            ranges.append({start, end - start, selection.format});
        } else if (!selection.cursor.hasSelection() &&
                   selection.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   block.contains(selection.cursor.position())) {
            const QTextLine line =
                block.layout()->lineForTextPosition(selection.cursor.position() - position);
            int lineLength = line.textLength();
            if (line.textStart() + lineLength == length - 1)
                ++lineLength; // the end of the paragraph
            ranges.append({line.textStart(), lineLength, selection.format});
        }
    }
    return ranges;
}

void LazyDocumentLayout::drawBlock(QPainter *painter, const PaintContext &context,
                                   const QTextBlock &block, QPointF origin,
                                   const QRectF &clip) const
{
    QTextLayout *layout = block.layout();
    const QBrush background = block.blockFormat().background();
    if (background.style() != Qt::NoBrush) {
        // Behind the lines; without word wrap, on to the right edge of the page.
        QRectF behind = layout->boundingRect().translated(origin);
        if (!wraps())
            behind.setRight(documentSize().width() - margin());
        painter->fillRect(behind, background);
    }
    layout->draw(painter, origin, selectionRanges(context, block), clip);

    bool widthKnown = false;
    int cursorWidth = property("cursorWidth").toInt(&widthKnown);
    if (!widthKnown)
        cursorWidth = 1;
    const int position = block.position();
    const int cursor = context.cursorPosition;
    if (cursor >= position && cursor < position + block.length())
        layout->drawCursor(painter, origin, cursor - position, cursorWidth);
    else if (cursor < -1 && !layout->preeditAreaText().isEmpty())
        layout->drawCursor(painter, origin, layout->preeditAreaPosition() - (cursor + 2),
                           cursorWidth);
}
