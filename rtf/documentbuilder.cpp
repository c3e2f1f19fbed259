#include "documentbuilder.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace Rtf
{

namespace
{

// Body text goes into the document in batches of about this many characters. Larger ones
// cost fewer instructions but lose more time to cache misses.
constexpr qsizetype BatchLength = 4096;

// Characters that QTextCursor::insertText turns into block or frame boundaries.
bool makesBlocks(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) ||
            c == QChar(0xfdd1))
            return true;
    }
    return false;
}

} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument *doc, LongLines longLines,
                                 const LoadParts::Progress &progress)
    : m_cursor(doc), m_progress(progress), m_inPieces(longLines == LongLines::InPieces)
{
    m_cursor.movePosition(QTextCursor::End);
    m_blockFormat = m_cursor.blockFormat();
    // One edit block: a view of the document lays it out once, not once per run.
    m_cursor.beginEditBlock();
}

DocumentBuilder::~DocumentBuilder()
{
    flushPending();
    m_cursor.endEditBlock();
}

void DocumentBuilder::setInTable(bool inTable)
{
    if (inTable == m_inTable)
        return;
    if (inTable)
        flushPending();
    else
        flushTable();
    m_inTable = inTable;
}

void DocumentBuilder::text(const QString &text, const QTextCharFormat &format)
{
    if (m_inTable) {
        add({Item::Text, text, format});
    } else if (makesBlocks(text)) {
        flushPending();
        m_cursor.insertText(text, format);
        m_pieceLength = 0;
    } else {
        appendInPieces(text, format);
    }
    m_charFormat = format;
}

void DocumentBuilder::image(const QTextImageFormat &format, const QImage &image)
{
    m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
    if (m_inTable) {
        add({Item::Image, QString(), format});
    } else {
        flushPending();
        m_cursor.insertImage(format);
    }
}

// An empty paragraph is as high as its mark's font. Its mark is the one that ends the paragraph
// before it (a block's format is that of the mark before it), which took the format of that
// paragraph's last run.
void DocumentBuilder::emptyParagraphMark(const QTextCharFormat &format)
{
    if (m_inTable || format == m_charFormat)
        return;
    // The first paragraph keeps the document's format, and one after a table the table's.
    if (m_pending.isEmpty()) {
        const int position = m_cursor.position();
        if (m_cursor.document()->characterAt(position - 1) != QChar::ParagraphSeparator)
            return;
        m_cursor.setPosition(position - 1, QTextCursor::KeepAnchor);
        m_cursor.setCharFormat(format);
        m_cursor.setPosition(position);
        return;
    }
    if (m_pending.back() != QChar::ParagraphSeparator)
        return;
    const int last = int(m_pending.size()) - 1;
    Run &run = m_runs.back();
    if (run.start == last) {
        run.format = format;
        return;
    }
    run.end = last;
    m_runs.push_back({last, last + 1, format});
}

void DocumentBuilder::endParagraph(const QTextBlockFormat &format)
{
    if (m_inTable) {
        add({Item::BlockEnd, QString(), format});
        return;
    }
    // Most paragraphs look like the one before; asking the document costs more than this.
    if (format != m_blockFormat) {
        flushPending();
        m_cursor.setBlockFormat(format);
        m_blockFormat = format;
    }
    append(QString(QChar::ParagraphSeparator), m_charFormat);
    m_pieceLength = 0;
    if (m_pending.size() >= BatchLength)
        flushPending();
}

void DocumentBuilder::endCell(const QTextBlockFormat &format)
{
    setInTable(true);
    m_cell.push_back({Item::BlockEnd, QString(), format});
    closeCell();
}

void DocumentBuilder::endRow(const std::vector<quint8> &merges)
{
    if (!m_inTable)
        return;
    if (m_cellOpen)
        closeCell();
    if (!m_row.cells.empty()) {
        m_row.merges = merges;
        m_rows.push_back(std::move(m_row));
    }
    m_row = Row();
}

void DocumentBuilder::finish(const QTextBlockFormat &format)
{
    setInTable(false);
    flushPending();
    if (format != m_blockFormat)
        m_cursor.setBlockFormat(format);
}

// A part ends between two paragraphs of the body: the edit block closes, so that the document's
// views take in what it holds so far, and opens again for the next part.
bool DocumentBuilder::goOn(qsizetype read, qsizetype size)
{
    if (!m_progress || m_inTable || m_cursor.position() < m_partEnd)
        return true;
    flushPending();
    m_cursor.endEditBlock();
    m_cursor.document()->setModified(false); // what is read in is no change
    const bool go = m_progress(int(read * 100 / qMax<qsizetype>(size, 1)));
    m_cursor.beginEditBlock();
    m_partEnd = m_cursor.position() + LoadParts::next(m_cursor.position());
    return go;
}

void DocumentBuilder::append(const QString &text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
    const int start = int(m_pending.size());
    m_pending += text;
    if (!m_runs.empty() && m_runs.back().format == format)
        m_runs.back().end = int(m_pending.size());
    else
        m_runs.push_back({start, int(m_pending.size()), format});
}

void DocumentBuilder::appendInPieces(const QString &text, const QTextCharFormat &format)
{
    qsizetype from = 0;
    while (m_inPieces && m_pieceLength + text.size() - from > LinePieces::longest) {
        const qsizetype room = LinePieces::longest - m_pieceLength;
        const qsizetype to = room > 0 ? LinePieces::pieceEnd(text, from, text.size(), room) : from;
        append(text.mid(from, to - from), format);
        endPiece(format);
        from = to;
    }
    append(from == 0 ? text : text.mid(from), format);
    m_pieceLength += text.size() - from;
}

void DocumentBuilder::endPiece(const QTextCharFormat &format)
{
    flushPending();
    QTextCharFormat end = format;
    end.merge(LinePieces::mark());
    m_cursor.insertBlock(m_blockFormat, end);
    m_pieceLength = 0;
}

// Every insertion costs the document more than a change of format over a range does, so the
// batch goes in at once, paragraph marks included, in the format of its last run; runs of
// other formats get theirs afterwards. New blocks take the format of the one the cursor is in,
// which is the format of every paragraph in the batch.
void DocumentBuilder::flushPending()
{
    if (m_runs.empty())
        return;
    const QTextCharFormat base = m_runs.back().format;
    const int origin = m_cursor.position();
    m_cursor.insertText(m_pending, base);
    const int end = m_cursor.position();
    for (const Run &run : m_runs) {
        if (run.format == base)
            continue;
        m_cursor.setPosition(origin + run.start);
        m_cursor.setPosition(origin + run.end, QTextCursor::KeepAnchor);
        m_cursor.setCharFormat(run.format);
    }
    m_cursor.setPosition(end);
    m_pending.resize(0);
    m_runs.clear();
}

void DocumentBuilder::add(Item item)
{
    m_cell.push_back(std::move(item));
    m_cellOpen = true;
}

void DocumentBuilder::closeCell()
{
    if (int(m_row.cells.size()) < MaxColumns) {
        m_row.cells.push_back(std::move(m_cell));
    } else {
        Cell &last = m_row.cells.back();
        for (Item &item : m_cell)
            last.push_back(std::move(item));
    }
    m_cell.clear();
    m_cellOpen = false;
}

void DocumentBuilder::flushTable()
{
    // Cells that no \row closed still belong to the table.
    endRow({});
    size_t columns = 0;
    for (const Row &row : m_rows)
        columns = qMax(columns, row.cells.size());
    if (columns > 0) {
        joinEmptyBlock();
        QTextTableFormat format;
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        QTextTable *table = m_cursor.insertTable(int(m_rows.size()), int(columns), format);
        // Cells are merged while they are empty: Qt's merge of cells with content moves their
        // paragraphs' properties to the wrong paragraphs. A merged cell then takes the content
        // of each cell it covers, after its own.
        mergeCells(table);
        for (size_t r = 0; r < m_rows.size(); ++r) {
            for (size_t c = 0; c < m_rows[r].cells.size(); ++c) {
                const Cell &content = m_rows[r].cells[c];
                const QTextTableCell cell = table->cellAt(int(r), int(c));
                const bool filled = cell.firstPosition() != cell.lastPosition();
                if (isCovered(m_rows[r], c) && isEmpty(content))
                    continue;
                QTextCursor cursor = cell.lastCursorPosition();
                if (filled)
                    cursor.insertBlock();
                replay(cursor, content);
            }
        }
        m_cursor.movePosition(QTextCursor::End);
        m_blockFormat = m_cursor.blockFormat();
    }
    m_rows.clear();
    m_inTable = false;
}

bool DocumentBuilder::isCovered(const Row &row, size_t c)
{
    return c < row.merges.size() &&
           (row.merges[c] & (CellMerge::WithLeft | CellMerge::WithAbove)) != 0;
}

bool DocumentBuilder::isEmpty(const Cell &cell)
{
    for (const Item &item : cell) {
        if (item.kind != Item::BlockEnd)
            return false;
    }
    return true;
}

// Cells that the rows' definitions join become one, first across and then downwards; what
// the joined cells hold goes into the first of them.
void DocumentBuilder::mergeCells(QTextTable *table) const
{
    auto flags = [&](size_t r, size_t c) -> quint8 {
        const std::vector<quint8> &merges = m_rows[r].merges;
        return c < merges.size() && c < m_rows[r].cells.size() ? merges[c] : 0;
    };
    for (size_t r = 0; r < m_rows.size(); ++r) {
        for (size_t c = 0; c < m_rows[r].cells.size();) {
            size_t end = c + 1;
            if (flags(r, c) & CellMerge::First) {
                while (flags(r, end) & CellMerge::WithLeft)
                    ++end;
            }
            if (end - c > 1)
                table->mergeCells(int(r), int(c), 1, int(end - c));
            c = end;
        }
    }
    for (size_t r = 0; r < m_rows.size(); ++r) {
        for (size_t c = 0; c < m_rows[r].cells.size(); ++c) {
            if (!(flags(r, c) & CellMerge::FirstDown) || (flags(r, c) & CellMerge::WithLeft))
                continue;
            size_t end = r + 1;
            while (end < m_rows.size() && (flags(end, c) & CellMerge::WithAbove))
                ++end;
            const int span = table->cellAt(int(r), int(c)).columnSpan();
            if (end - r > 1)
                table->mergeCells(int(r), int(c), int(end - r), span);
        }
    }
}

// The \\par before a table leaves an empty paragraph, and a table inserted there would keep it
// in front of itself. Qt puts a table between two paragraphs anyway, so the empty one goes.
void DocumentBuilder::joinEmptyBlock()
{
    const QTextBlock block = m_cursor.block();
    const QTextBlock previous = block.previous();
    QTextDocument *doc = m_cursor.document();
    if (block.length() == 1 && previous.isValid() &&
        doc->frameAt(previous.position()) == doc->rootFrame() &&
        previous.position() + previous.length() == block.position())
        m_cursor.deletePreviousChar();
}

void DocumentBuilder::replay(QTextCursor &cursor, const Cell &cell)
{
    for (size_t i = 0; i < cell.size(); ++i) {
        const Item &item = cell[i];
        switch (item.kind) {
        case Item::Text:
            cursor.insertText(item.text, item.format.toCharFormat());
            break;
        case Item::Image:
            cursor.insertImage(item.format.toImageFormat());
            break;
        case Item::BlockEnd:
            cursor.setBlockFormat(item.format.toBlockFormat());
            // The cell's last paragraph ends with the cell itself.
            if (i + 1 < cell.size())
                cursor.insertBlock();
            break;
        }
    }
}

} // namespace Rtf
